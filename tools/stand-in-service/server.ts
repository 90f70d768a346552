import { Faults, type Outcome } from "./faults";
import { withHostileTexts } from "./hostileAnswers";
import type { HostileTexts } from "./hostileTexts";
import { listenOnLoopback } from "./httpServer";
import { Library } from "./library";
import { found, Refusal, type Reply } from "./reply";
import type { ServiceRequest } from "./request";
import { matchRoute } from "./router";
import { assistantRoutes } from "./routes/assistant";
import { documentRoutes } from "./routes/documents";
import { preferenceRoutes } from "./routes/preferences";
import { screenshotRoutes } from "./routes/screenshots";
import { signInRoutes } from "./routes/signIn";
import { type Release, updateRoutes } from "./routes/updates";
import { type VideoPlay, videoPlayRoutes } from "./routes/videoPlays";
import { type VoiceSession, voiceSessionRoutes } from "./routes/voiceSessions";
import { websiteRoutes } from "./routes/website";
import { workspaceRoutes } from "./routes/workspaces";
import { type GuideSeed, seedGuide, seedHostileLibrary } from "./seeds";
import { Sessions, USER } from "./sessions";

export type StandInService = Awaited<ReturnType<typeof startStandInService>>;

const MAX_BODY_BYTES = 32 * 1024 * 1024;
const NEEDS_TOKEN = /^\/api\/(?!public\/|auth\/refresh$|auth\/desktop\/exchange$)/;

/**
 * Stands in for the Quillora service, its identity provider and its update feed, on loopback.
 * Port 0 takes a free one. Guides and screenshots are kept in `folder`.
 */
export async function startStandInService({ port, folder }: { port: number; folder: string }) {
  const sessions = new Sessions();
  const library = new Library(folder);
  const voiceSessions: VoiceSession[] = [];
  const videoPlays: VideoPlay[] = [];
  const releases = new Map<string, Release>();
  const routes = {
    ...signInRoutes(sessions),
    ...workspaceRoutes(library),
    ...documentRoutes(library),
    ...screenshotRoutes(library),
    ...assistantRoutes(library),
    ...voiceSessionRoutes(voiceSessions),
    ...videoPlayRoutes(library, videoPlays),
    ...preferenceRoutes(library),
    ...updateRoutes(releases),
    ...websiteRoutes(library),
  };
  type RouteName = keyof typeof routes;
  const faults = new Faults<RouteName>();
  const requests: ServiceRequest[] = [];
  let hostileTexts: HostileTexts | undefined;

  async function dispatch(request: ServiceRequest): Promise<Outcome> {
    if (request.body.length > MAX_BODY_BYTES) throw new Refusal(413, "TOO_LARGE", "Body too large");
    const { name, handler, id } = found(matchRoute(routes, request), "Route");
    request.route = name;
    return faults.apply(name, async () => {
      if (NEEDS_TOKEN.test(request.url.pathname)) sessions.authorize(request.headers.authorization);
      const reply = await handler(request, id);
      if (request.method !== "GET") library.save();
      return hostileTexts ? withHostileTexts(reply, hostileTexts) : reply;
    });
  }

  const { origin, close } = await listenOnLoopback(port, async (request) => {
    requests.push(request);
    const outcome = await dispatch(request).catch(failureReply);
    request.status = outcome.status;
    request.answeredAt = performance.now();
    return outcome;
  });

  return {
    origin,
    close,
    user: USER,

    /** Every request but the preflights, oldest first. */
    requests,
    requestsTo: (route: RouteName) => requests.filter((request) => request.route === route),
    faults,
    routeNames: Object.keys(routes) as RouteName[],
    /** From now on, every text that the pages show in an answer is a fresh one of these. */
    speakHostile: (texts: HostileTexts) => {
      hostileTexts = texts;
    },

    /** Workspaces, guides, screenshots and preferences. They are live: a test may change them. */
    library: library.contents,
    voiceSessions,
    videoPlays,
    seedGuide: (seed: GuideSeed) => seedGuide(library, seed),
    seedWorkspace: library.addWorkspace.bind(library),
    seedHostileLibrary: (texts: HostileTexts, plan: Parameters<typeof seedHostileLibrary>[2]) =>
      seedHostileLibrary(library, texts, plan),
    publishUpdate: (release: Release, target = "linux-x86_64") =>
      void releases.set(target, release),

    issueSignInCode: () => sessions.issueSignInCode(),
    issueTokens: () => sessions.issueTokens(),
    expireAccessTokens: () => sessions.expireAccessTokens(),
    /** Of the sessions that exist now; a new sign-in works again. */
    refuseRefreshes: () => sessions.revokeRefreshTokens(),
  };
}

function failureReply(error: unknown): Reply {
  return (error instanceof Refusal ? error : new Refusal(500, "INTERNAL", String(error))).toReply();
}
