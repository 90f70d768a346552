import { FIELD } from "./controlLooks";
import { withClasses } from "./withClasses";

export const Input = withClasses("input", FIELD, "flex h-10");
