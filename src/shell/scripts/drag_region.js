/** Lets a frameless window be dragged by the elements that its page marks for it. */
// biome-ignore lint/correctness/noUnusedVariables: the shell uses this file as an expression
function dragByMarkedRegions(shell) {
  document.addEventListener("mousedown", (event) => {
    if (event.button !== 0 || !event.target.hasAttribute?.("data-shell-drag-region")) return;
    event.preventDefault();
    shell.invoke("window/start_dragging", {});
  });
}
