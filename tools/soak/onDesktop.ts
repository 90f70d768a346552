/** Plays one hostile tour on the private desktop that runs it, and prints its report as JSON. */
import { parseArgs } from "node:util";
import { tourHostile } from "./hostileTour";

const { values } = parseArgs({
  options: {
    folder: { type: "string" },
    seed: { type: "string" },
    clicks: { type: "string" },
    texts: { type: "string" },
    "large-bytes": { type: "string" },
  },
});
if (!values.folder || !values.seed || !values.clicks || !values.texts || !values["large-bytes"]) {
  throw new Error("usage: onDesktop.ts --folder F --seed N --clicks N --texts N --large-bytes N");
}

const report = await tourHostile(values.folder, {
  seed: Number(values.seed),
  clicks: Number(values.clicks),
  textsPerScreen: Number(values.texts),
  largeAnswerBytes: Number(values["large-bytes"]),
});
console.log(JSON.stringify(report));
// A walk that lost its program may still be waiting for a window that will not come.
process.exit(0);
