import { fileReply, type Reply } from "./reply";

const STYLE = `
  body { margin: 0; background: #fcfcfc; color: #1f1a17; font: 15px/1.55 Inter, system-ui, sans-serif; }
  main { max-width: 560px; margin: 12vh auto 24px; padding: 32px; background: #fff;
         border: 1px solid #edecec; border-radius: 16px; }
  header { font-size: 12px; font-weight: 600; letter-spacing: .08em; text-transform: uppercase; }
  h1 { margin: 8px 0; font-size: 26px; letter-spacing: -.02em; }
  p, footer { color: #706c6b; }
  footer { margin-bottom: 24px; font-size: 13px; text-align: center; }
  ol { padding-left: 20px; }
  li { margin: 20px 0; }
  li p { margin: 2px 0 8px; }
  img { display: block; width: 100%; border: 1px solid #edecec; border-radius: 10px; }
  a { display: block; margin-top: 24px; padding: 12px; border-radius: 10px; background: #1f1a17;
      color: #fff; font-weight: 600; text-align: center; text-decoration: none; }`;

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (character) => `&#${character.charCodeAt(0)};`);
}

export function webPage(title: string, markup: string): Reply {
  const heading = escapeHtml(title);
  const page = `<!doctype html>
<html lang="en">
<meta charset="utf-8">
<meta name="viewport" content="width=device-width">
<title>${heading} · Quillora</title>
<style>${STYLE}</style>
<main><header>Quillora</header><h1>${heading}</h1>${markup}</main>
<footer>This is a stand-in for the Quillora service. Its titles and transcripts are made up.</footer>
</html>`;
  return fileReply("text/html; charset=utf-8", page);
}
