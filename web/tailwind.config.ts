import type { Config } from "tailwindcss";

export default { content: { relative: true, files: ["./src/**/*.tsx"] } } satisfies Config;
