import { invoke } from "./commands";

/** The window that shows this page. Its focus changes arrive as "window/focus-changed". */
export const currentWindow = {
  show: () => invoke("window/show"),
  hide: () => invoke("window/hide"),
  setFocus: () => invoke("window/set_focus"),
  isVisible: () => invoke("window/is_visible"),
  startDragging: () => invoke("window/start_dragging"),
};
