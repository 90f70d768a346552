import { randomBytes } from "node:crypto";
import { Refusal } from "./reply";

export interface Tokens {
  access_token: string;
  refresh_token: string;
}

/** The service has one user, and whoever opens its sign-in page is that user. */
export const USER = { id: "user-1", name: "Robin Example", email: "robin@example.com" };

const ACCESS_TOKEN_SECONDS = 3600;

const randomText = () => randomBytes(16).toString("hex");
const jwtPart = (value: object) => Buffer.from(JSON.stringify(value)).toString("base64url");

/** Codes and tokens. They are never written down, so a restart of the service signs out. */
export class Sessions {
  private readonly codes = new Set<string>();
  private readonly accessTokens = new Map<string, { sessionId: string; expiresAt: number }>();
  private readonly sessionOfRefreshToken = new Map<string, string>();

  issueSignInCode(): string {
    const code = randomText();
    this.codes.add(code);
    return code;
  }

  exchange(code: string): Tokens {
    if (!this.codes.delete(code)) {
      throw new Refusal(400, "INVALID_CODE", "Invalid or expired auth code");
    }
    return this.issueTokens();
  }

  issueTokens(sessionId = `session_${randomText()}`): Tokens {
    const iat = Math.floor(Date.now() / 1000);
    const claims = { sub: USER.id, sid: sessionId, iat, exp: iat + ACCESS_TOKEN_SECONDS };
    const access_token = [jwtPart({ alg: "none" }), jwtPart(claims), randomText()].join(".");
    const refresh_token = randomText();
    this.accessTokens.set(access_token, { sessionId, expiresAt: claims.exp * 1000 });
    this.sessionOfRefreshToken.set(refresh_token, sessionId);
    return { access_token, refresh_token };
  }

  /** A refresh token works once, so a client that refreshes twice at a time is found out. */
  refresh(refreshToken: string): Tokens {
    const sessionId = this.sessionOfRefreshToken.get(refreshToken);
    if (!sessionId) throw new Refusal(401, "INVALID_REFRESH_TOKEN", "Invalid refresh token");
    this.sessionOfRefreshToken.delete(refreshToken);
    return this.issueTokens(sessionId);
  }

  authorize(authorization: string | undefined): void {
    const token = /^Bearer (\S+)$/.exec(authorization ?? "")?.[1] ?? "";
    if ((this.accessTokens.get(token)?.expiresAt ?? 0) <= Date.now()) {
      throw new Refusal(401, "UNAUTHORIZED", "Missing or expired access token");
    }
  }

  end(sessionId: string): void {
    for (const [token, grant] of this.accessTokens) {
      if (grant.sessionId === sessionId) this.accessTokens.delete(token);
    }
    for (const [token, owner] of this.sessionOfRefreshToken) {
      if (owner === sessionId) this.sessionOfRefreshToken.delete(token);
    }
  }

  expireAccessTokens(): void {
    this.accessTokens.clear();
  }

  revokeRefreshTokens(): void {
    this.sessionOfRefreshToken.clear();
  }
}
