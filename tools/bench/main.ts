/** `make bench`: the real executable, each figure beside its reference from the same run. */
import { join } from "node:path";
import { PRIVATE_DESKTOP } from "../driver/privateDesktop";
import { run } from "../driver/run";
import { median } from "./measures";
import type { Scenarios } from "./scenario";

type Figures<Name extends keyof Scenarios> = Awaited<ReturnType<Scenarios[Name]>>;
type Captures = Figures<"shortCapture">;

async function play<Name extends keyof Scenarios>(name: Name, size: string) {
  console.error(`Measuring ${name} at ${size}…`);
  const script = [process.execPath, ...process.execArgv, join(import.meta.dirname, "scenario.ts")];
  return JSON.parse(await run(PRIVATE_DESKTOP, "--size", size, ...script, name)) as Figures<Name>;
}

function row(
  [figure, value, unit]: [string, number, string],
  [referenceName, reference]: [string, number],
  limit: number,
): string {
  const amount = (number: number) => `${number.toFixed(number < 100 ? 1 : 0)} ${unit}`;
  const ratio = value / reference;
  const verdict = `${limit}${ratio <= limit ? "" : " **missed**"}`;
  const cells = [figure, amount(value), `${referenceName}: ${amount(reference)}`, ratio.toFixed(2)];
  return `| ${[...cells, verdict].join(" | ")} |`;
}

function clickRows(screen: string, { floor, scrot, captures }: Captures): string[] {
  const clicks = captures.flatMap((capture) => capture.clicks);
  const pending = median(clicks.map((click) => click.pending));
  const whole = median(clicks.map((click) => click.whole));
  return [
    row([`press to page, no screenshot, ${screen}`, pending, "ms"], ["floor", floor], 1),
    row([`press to page with screenshot, ${screen}`, whole, "ms"], ["floor", floor], 3),
    row(["the same", whole, "ms"], ["`scrot`", scrot], 1),
  ];
}

function longCaptureRows({ captures }: Captures, idleMemory: number): string[] {
  // Five single clicks would be mostly noise, so each step counts with the four before it.
  const upTo = (step: number) =>
    median(
      captures.flatMap(({ clicks }) => clicks.slice(step - 5, step).map(({ whole }) => whole)),
    );
  const withSteps = median(captures.map((capture) => capture.memoryWithSteps));
  const after = (capture: number) => captures[capture - 1]?.memoryAfter ?? Number.NaN;
  return [
    row(["steps 71 to 75", upTo(75), "ms"], ["steps 1 to 5", upTo(5)], 1.2),
    row(["memory with 75 steps", withSteps, "MB"], ["idle plus 300 MB", idleMemory + 300], 1),
    row(["memory after the fifth capture", after(5), "MB"], ["after the second", after(2)], 1.1),
  ];
}

function restRows(rest: Figures<"rest">): string[] {
  return [
    row(
      ["launch to the sign-in screen", rest.launch, "ms"],
      ["blank pages", rest.blankLaunch],
      1.5,
    ),
    row(["idle memory", rest.memory, "MB"], ["blank pages", rest.blankMemory], 1.3),
    row(["idle processor time", rest.processor, "%"], ["allowance", 1], 1),
  ];
}

const rest = await play("rest", "1920x1080");
const fullHd = await play("fiveFullCaptures", "1920x1080");
const ultraHd = await play("shortCapture", "3840x2160");

const table = [
  "| figure | measured | reference | ratio | at most |",
  "|---|---|---|---|---|",
  ...clickRows("1080p", fullHd),
  ...clickRows("4K", ultraHd),
  ...longCaptureRows(fullHd, rest.memory),
  ...restRows(rest),
];
console.log(table.join("\n"));
