/** Sends the links that ask for a new window to the system's handler instead. */
// biome-ignore lint/correctness/noUnusedVariables: the shell uses this file as an expression
function openLinksOutside(shell) {
  const schemes = ["http:", "https:", "mailto:", "tel:"];

  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;

    const link = event.composedPath().find((node) => node instanceof HTMLAnchorElement);
    if (!link || !schemes.includes(link.protocol)) return;
    if (link.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;

    event.preventDefault();
    shell.invoke("opener/open_url", { url: link.href });
  });
}
