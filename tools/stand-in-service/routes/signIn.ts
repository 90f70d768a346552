import { success } from "../reply";
import type { Routes } from "../request";
import { type Sessions, USER } from "../sessions";
import { matching, record, text } from "../shape";
import { webPage } from "../webPage";

const logoutQuery = record({ session_id: matching(/^session_[a-z0-9]+$/i, "a session id") });

/** The service's half of signing in and out, and the identity provider's. */
export function signInRoutes(sessions: Sessions) {
  return {
    "GET /auth/desktop": () =>
      webPage(
        "You are signed in",
        `<p>Continue in the desktop app as ${USER.email}.</p>
        <a href="quillora://auth/callback?code=${sessions.issueSignInCode()}">Open Quillora Desktop</a>`,
      ),

    "POST /api/auth/desktop/exchange": (request) => {
      const { code } = request.json(record({ code: text }));
      return success({ ...sessions.exchange(code), user: { email: USER.email } });
    },

    "POST /api/auth/refresh": (request) => {
      const { refresh_token } = request.json(record({ refresh_token: text }));
      return success(sessions.refresh(refresh_token));
    },

    "GET /user_management/sessions/logout": (request) => {
      sessions.end(request.query(logoutQuery).session_id);
      return webPage("You are signed out", "<p>You can close this page.</p>");
    },
  } satisfies Routes;
}
