import { type ClassValue, clsx } from "clsx";
import { twMerge } from "tailwind-merge";

/** Joins conditional class lists; of two utility classes that conflict, the later one holds. */
export function mergeClassNames(...classLists: ClassValue[]): string {
  return twMerge(clsx(classLists));
}
