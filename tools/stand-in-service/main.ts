import { resolve } from "node:path";
import { parseArgs } from "node:util";
import { startStandInService } from "./server";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "4817" },
    folder: { type: "string", default: resolve(import.meta.dirname, "../../build/stand-in-data") },
  },
});

const folder = resolve(values.folder);
const { origin } = await startStandInService({ port: Number(values.port), folder });
console.log(`The stand-in service listens on ${origin} and keeps its guides in ${folder}.`);
console.log("Its titles and transcripts are made up.");
