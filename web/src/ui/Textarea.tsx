import { FIELD } from "./controlLooks";
import { withClasses } from "./withClasses";

export const Textarea = withClasses("textarea", FIELD, "flex min-h-20 resize-y");
