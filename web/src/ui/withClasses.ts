import { type ComponentProps, createElement, type ElementType } from "react";
import { mergeClassNames } from "./mergeClassNames";

/** A part of the kit that is only an element with a look. Its user's classes override that look. */
export function withClasses<Element extends ElementType>(element: Element, ...classes: string[]) {
  return function Styled(props: ComponentProps<Element>) {
    return createElement(element, {
      ...props,
      className: mergeClassNames(classes, props.className),
    });
  };
}
