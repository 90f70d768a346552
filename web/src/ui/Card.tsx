import { withClasses } from "./withClasses";

export const Card = withClasses("div", "rounded-lg border bg-card text-card-foreground shadow-sm");
export const CardHeader = withClasses("div", "flex flex-col gap-2 p-6");
export const CardTitle = withClasses(
  "h3",
  "font-display text-2xl font-semibold leading-tight tracking-tight",
);
export const CardDescription = withClasses("p", "text-sm text-muted-foreground");
export const CardContent = withClasses("div", "p-6 pt-0");
export const CardFooter = withClasses("div", "flex items-center p-6 pt-0");
