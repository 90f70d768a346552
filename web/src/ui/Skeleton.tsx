import { withClasses } from "./withClasses";

export const Skeleton = withClasses("div", "animate-pulse rounded-md bg-muted");
