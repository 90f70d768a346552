import { expect, test } from "vitest";
import { authStore } from "./authStore";

const { login, logout, checkAuth } = authStore.getState();

test("the user can be restored from the seed until the logout", () => {
  const user = { id: "u1", email: "ada@example.com", activeWorkspaceId: "w1" };
  login(user);
  authStore.setState(authStore.getInitialState());

  checkAuth();
  expect(authStore.getState()).toMatchObject({ user, isAuthenticated: true });

  logout();
  checkAuth();
  expect(authStore.getState()).toMatchObject({ user: null, isAuthenticated: false });
});

test.each(["{not json", "7", '{"id":1}'])("the seed %s signs nobody in", (seed) => {
  localStorage.setItem("quillora-desktop-auth-seed", seed);

  checkAuth();

  expect(authStore.getState()).toMatchObject({ isAuthenticated: false, isCheckingAuth: false });
});
