import { useEffect, useState } from "react";
import { useStore } from "zustand";
import { SignInFlow } from "./signInFlow";

export type AuthController = ReturnType<typeof useDesktopAuth>;

export function useDesktopAuth() {
  const [flow] = useState(() => new SignInFlow());
  const state = useStore(flow.store);

  useEffect(() => flow.start(), [flow]);
  // Opening the browser again leaves `loggingIn` true, so the time-out runs from the first press.
  useEffect(() => (state.loggingIn ? flow.waitForBrowser() : undefined), [flow, state.loggingIn]);

  const { login, pasteToken, cancelLogin, logout, refresh } = flow;
  return { ...state, login, pasteToken, cancelLogin, logout, refresh };
}
