import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { StrictMode } from "react";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CaptureEvent } from "@/bridge/records";
import {
  CaptureSessionProvider,
  useCaptureSessionContext,
} from "@/features/capture/CaptureSessionProvider";
import { CompletionOverlay } from "@/features/completion/CompletionOverlay";
import { completionStore } from "@/features/completion/completionStore";
import { i18n } from "@/i18n/i18n";
import {
  abandonVoiceSession,
  currentVoiceSessionId,
  endVoiceSession,
  startVoiceSession,
  TAKE_BACK_MS,
} from "@/narration/voiceSession";
import { authStore } from "@/state/authStore";
import { captureStore } from "@/state/captureStore";
import { saveFloatingBarPreference } from "@/state/floatingBarPreference";
import { onPageEvent } from "@/support/pageEvents";
import { asList, asRecord } from "@/support/values";
import { elapse } from "@/testing/elapse";
import { FakeCaptureService, type Route } from "@/testing/fakeCaptureService";
import { type FakeShell, installFakeShell } from "@/testing/fakeShell";
import { CaptureScreen } from "./CaptureScreen";

const SCREENSHOT = "data:image/jpeg;base64,c2NyZWVu";
const LONGER_THAN_ANY_WAIT_MS = 300_000;
const COMPLETION_MS = 2_000;

let shell: FakeShell;
let service: FakeCaptureService;
let page: ReturnType<typeof render>;
let sessionEvents: CaptureEvent[];

function SessionProbe() {
  sessionEvents = useCaptureSessionContext().events;
  return null;
}

function Page({ showCaptureTab = true }) {
  return (
    <StrictMode>
      <CaptureSessionProvider>
        {showCaptureTab && <CaptureScreen />}
        <CompletionOverlay />
        <SessionProbe />
      </CaptureSessionProvider>
    </StrictMode>
  );
}

/** Does something, then lets all work run that becomes due within the given time. */
async function settle(action: () => unknown = () => {}, milliseconds = 0) {
  await act(async () => void action());
  await elapse(milliseconds);
}

function setRecording(is_recording: boolean, is_paused = false) {
  const state = { is_recording, is_paused, event_count: 0 };
  shell.emit("recording-state-changed", state);
  return state;
}

/** The service names its files and titles after `x`. */
function clickAt(x: number, more: Partial<CaptureEvent> = {}): CaptureEvent {
  return {
    id: `click-${x}`,
    kind: "CLICK",
    position: { x, y: 540 },
    viewport: { width: 1920, height: 1080 },
    device_pixel_ratio: 1,
    timestamp: 1000 + x,
    description: "Click (left)",
    ...more,
  };
}

const emit = (event: CaptureEvent) => settle(() => shell.emit("capture-event", event));

async function click(...positions: number[]) {
  for (const x of positions) {
    await emit(clickAt(x));
    await emit(clickAt(x, { screenshot: SCREENSHOT }));
  }
}

const press = (name: string, milliseconds = 0, scope: HTMLElement = document.body) =>
  settle(() => fireEvent.click(within(scope).getByRole("button", { name })), milliseconds);

const complete = (milliseconds = COMPLETION_MS) => press("Complete capture", milliseconds);
const card = (index: number) => screen.getAllByRole("listitem")[index] as HTMLElement;
const steps = () => captureStore.getState().capturedSteps;
const saved = (field: string) => service.guides.flat().map((step) => step[field]);
const orderOf = (step: unknown) => asRecord(step).order;
const keysOf = (...positions: number[]) =>
  new Set(positions.flatMap((x) => [`original-${x}`, `edited-${x}`, `derivative-${x}`]));

async function discardFromFooter() {
  await press("Discard", 0, screen.getByRole("contentinfo"));
  await press("Discard", 0, screen.getByRole("dialog", { name: "Discard capture?" }));
}

async function discardFromBar() {
  await settle(() => shell.emit("capture-discard-requested", null));
  await settle(() => setRecording(false));
}

beforeEach(async () => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(toast, "error");
  vi.spyOn(toast, "warning");
  service = new FakeCaptureService();
  shell = installFakeShell({
    initialize_capture: () => null,
    get_recording_state: () => ({ is_recording: false, is_paused: false, event_count: 0 }),
    start_recording: () => setRecording(true),
    pause_recording: () => setRecording(true, true),
    resume_recording: () => setRecording(true),
    stop_recording: () => setRecording(false),
    get_auth_state: () => ({ authenticated: true, user_email: "ada@example.test" }),
  });
  authStore.getState().login({ id: "user", email: "ada@example.test", activeWorkspaceId: "team" });
  page = render(<Page />);
  await settle();
  await press("Start Capture");
});

afterEach(async () => {
  page.unmount();
  service.recover();
  await abandonVoiceSession();
  await vi.advanceTimersByTimeAsync(LONGER_THAN_ANY_WAIT_MS);
  captureStore.setState(captureStore.getInitialState());
  completionStore.getState().close();
});

describe("from clicks to a guide", () => {
  it("saves each click in order, with its screenshot, position and description", async () => {
    const completed = vi.fn();
    const unsubscribe = onPageEvent("captureCompleted", completed);
    await click(10, 20);
    await complete();
    unsubscribe();

    expect(service.bodiesOf("upload")[0]).toMatchObject({
      workspaceId: "team",
      clickX: "10",
      viewportHeight: "1080",
    });
    expect(service.bodiesOf("describe").map((body) => body.previousSteps)).toEqual([
      undefined,
      [{ title: "Title 10", description: "Description 10" }],
    ]);
    expect(service.bodiesOf("create")).toEqual([
      {
        title: "A guide",
        description: "",
        workspaceId: "team",
        creationMode: "desktop",
        captureMetadata: {
          firstAction: "Title 10",
          totalSteps: 2,
          stepTitles: ["Title 10", "Title 20"],
          captureDuration: 0,
        },
      },
    ]);
    expect(service.guides[0]?.[1]).toEqual({
      order: 2,
      title: "Title 20",
      aiDescription: "Description 20",
      screenshotOriginal: "original-20",
      screenshotEdited: "edited-20",
      screenshotGeminiDerivative: "derivative-20",
      eventData: {
        type: "click",
        timestamp: 1020,
        text: "Click (left)",
        description: "Click (left)",
        position: { x: 20, y: 540 },
        viewport: { width: 1920, height: 1080 },
        captureSource: "desktop",
        clickInCropX: 7,
        captureEventId: "click-20",
      },
    });
    expect(service.files).toEqual(keysOf(10, 20));
    expect(completed).toHaveBeenCalledExactlyOnceWith(expect.objectContaining({ id: "guide-1" }));
    expect(screen.getByRole("button", { name: "Start Capture" })).toBeInTheDocument();
  });

  it("shows a step at once, then its own screenshot, then the service's picture", async () => {
    const answerUpload = service.hold("upload");
    await emit(clickAt(10));
    expect(card(0)).toHaveTextContent(/^1\sClickBuilding your guide…$/);

    await emit(clickAt(10, { screenshot: SCREENSHOT }));
    expect(screen.getByAltText("Step screenshot")).toHaveAttribute("src", SCREENSHOT);

    await settle(answerUpload);
    expect(screen.getByAltText("Step screenshot")).toHaveAttribute(
      "src",
      "https://files.test/edited-10",
    );
    expect(card(0)).toHaveTextContent("Title 10ClickDescription 10");
  });

  it("holds no screenshot that is uploaded, and hands none to a hidden page", async () => {
    await click(10);
    expect(JSON.stringify([steps(), sessionEvents, shell.log])).not.toContain(SCREENSHOT);

    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    await settle(() => fireEvent(document, new Event("visibilitychange")));
    expect(screen.queryByAltText("Step screenshot")).toBeNull();
    visibility.mockReturnValue("visible");
    await settle(() => fireEvent(document, new Event("visibilitychange")));
    expect(screen.getByAltText("Step screenshot")).toBeInTheDocument();
  });

  it("keeps the steps of a recording that the tray stopped, with a screenshot under way", async () => {
    await emit(clickAt(10));
    await settle(() => setRecording(false));
    await emit(clickAt(10, { screenshot: SCREENSHOT }));

    const header = screen.getByRole("banner");
    expect(header).toHaveTextContent("Capture stopped1 step");
    expect(header).not.toHaveTextContent("Recording");
    const footer = within(screen.getByRole("contentinfo"));
    expect(footer.queryByRole("button", { name: "Pause" })).not.toBeInTheDocument();
    expect(footer.getByRole("button", { name: "Discard" })).toBeInTheDocument();
    expect(screen.getAllByRole("listitem")).toHaveLength(1);
    await complete();
    expect(saved("screenshotOriginal")).toEqual(["original-10"]);
  });

  it("drops a click that reached the tray, also when its screenshot comes after", async () => {
    await click(10);
    await emit(clickAt(20));
    await settle(() => shell.emit("capture-event-withdrawn", "click-20"));
    await emit(clickAt(20, { screenshot: SCREENSHOT }));
    await click(30);
    expect(screen.getAllByRole("listitem")).toHaveLength(2);

    await complete();
    expect(saved("title")).toEqual(["Title 10", "Title 30"]);
    expect(service.files).toEqual(keysOf(10, 30));
  });

  it("runs one completion however often it is asked for", async () => {
    await click(10);
    const answerSave = service.hold("steps");
    await settle(() => shell.emit("capture-complete-requested", null));
    await complete(0);
    await settle(answerSave, COMPLETION_MS);
    await settle(() => shell.emit("capture-complete-requested", null));
    expect(shell.argsOf("stop_recording")).toHaveLength(1);
    expect(service.guides).toHaveLength(1);
  });

  it("tells the bar the counts when they change and when it asks", async () => {
    const counts = () =>
      shell.calls.flatMap(({ args }) =>
        "event" in args && args.event === "capture-step-count" && "payload" in args
          ? [args.payload]
          : [],
      );
    shell.calls.length = 0;
    await click(10);
    await emit(clickAt(20, { kind: "KEYPRESS" }));
    await settle(() => shell.emit("capture-step-count-request", null));
    expect(counts()).toEqual([
      { count: 1, limited: 1 },
      { count: 1, limited: 2 },
      { count: 1, limited: 2 },
    ]);
  });

  it("warns at 65 steps and refuses the 76th for good, anew in each capture", async () => {
    const clickUpTo = (count: number) =>
      settle(() => {
        for (let x = steps().length + 1; x <= count; x++) shell.emit("capture-event", clickAt(x));
      });
    const toastIds = () => vi.mocked(toast.warning).mock.calls.map(([, options]) => options?.id);

    await clickUpTo(70);
    expect(screen.getByText("70 of 75 steps")).toBeInTheDocument();
    expect(screen.getByText(/You've captured 65 steps/)).toBeInTheDocument();
    await settle(() => fireEvent.click(screen.getByLabelText("Dismiss")));
    expect(screen.queryByText(/You've captured 65 steps/)).toBeNull();

    await clickUpTo(76);
    expect(steps()).toHaveLength(75);
    expect(screen.getByText(/You've reached the 75-step limit/)).toBeInTheDocument();
    expect(toastIds()).toEqual(["capture-step-limit-warning", "capture-step-limit"]);

    await settle(() => captureStore.getState().removeStep("click-1"));
    await emit(clickAt(76, { screenshot: SCREENSHOT }));
    expect(steps()).toHaveLength(74);
    expect(JSON.stringify(sessionEvents)).not.toContain(SCREENSHOT);

    await discardFromBar();
    await press("Start Capture");
    await clickUpTo(65);
    expect(screen.getByText(/You've captured 65 steps/)).toBeInTheDocument();
    expect(toastIds()).toHaveLength(3);
  }, 30_000);

  it("renames the field of an input step, but not to nothing", async () => {
    await emit(clickAt(10, { kind: "INPUT", input_value: "ada" }));
    await press("Field name");
    const field = screen.getByPlaceholderText("Field name");
    for (const value of ["  ", " Email "]) {
      fireEvent.change(field, { target: { value } });
      fireEvent.keyDown(field, { key: "Enter" });
    }
    expect(steps()[0]?.eventData).toMatchObject({ field_name: "Email", fieldName: "Email" });
    expect(card(0)).toHaveTextContent("FieldEmailValueada");
  });
});

describe("messages", () => {
  function showPage(visibilityState: DocumentVisibilityState) {
    vi.spyOn(document, "visibilityState", "get").mockReturnValue(visibilityState);
    document.dispatchEvent(new Event("visibilitychange"));
  }
  const shownTexts = () => toast.getToasts().map((shown) => ("title" in shown ? shown.title : ""));

  it("raised while the window was hidden for the capture are gone when it comes back", async () => {
    showPage("hidden");
    await settle(() => shell.emit("capture-error", "Screen capture failed: no monitor"));
    expect(shownTexts()).toContain("Screen capture failed: no monitor");

    await settle(() => showPage("visible"));
    await settle();
    expect(shownTexts()).toEqual([]);

    await settle(() => shell.emit("capture-error", "Screen capture failed: again"));
    expect(shownTexts()).toEqual(["Screen capture failed: again"]);
  });

  it("that tell how a capture hidden from view ended outlast what it raised", async () => {
    showPage("hidden");
    await settle(() => shell.emit("capture-error", "Screen capture failed: no monitor"));
    await discardFromBar();
    await settle(() => showPage("visible"));
    await settle();
    expect(shownTexts()).toEqual(["Capture discarded"]);
  });

  it("are not raised again when the capture tab is shown again", async () => {
    await settle(() => shell.emit("capture-error", "Screen capture failed: no monitor"));
    page.rerender(<Page showCaptureTab={false} />);
    page.rerender(<Page />);
    await settle();
    expect(toast.error).toHaveBeenCalledOnce();
  });
});

describe("the recording commands", () => {
  it("starts as the floating-bar preference says, and reports a refusal", async () => {
    await discardFromBar();
    saveFloatingBarPreference(false);
    shell.answer({ start_recording: () => Promise.reject("No input hook") });
    await press("Start Capture");
    expect(shell.argsOf("start_recording")).toEqual([
      { showFloatingBar: true },
      { showFloatingBar: false },
    ]);
    expect(toast.error).toHaveBeenCalledWith("No input hook");
    expect(captureStore.getState().isCapturing).toBe(false);
  });

  it("explains in the user's language why no click can be heard, until a start can", async () => {
    await discardFromBar();
    const deaf = "clicks cannot be recorded (wayland-session): a Wayland session";
    shell.answer({ start_recording: () => Promise.reject(deaf) });
    await press("Start Capture");
    const notice = screen.getByRole("alert");
    expect(notice).toHaveTextContent(/^No clicks can be recorded.*Wayland session.*X11/);
    expect(toast.error).not.toHaveBeenCalled();
    expect(captureStore.getState().isCapturing).toBe(false);

    await act(() => i18n.changeLanguage("de"));
    expect(screen.getByRole("alert")).toHaveTextContent(
      /^Klicks können nicht aufgenommen werden.*Wayland-Sitzung/,
    );
    await act(() => i18n.changeLanguage("en"));

    shell.answer({ start_recording: () => setRecording(true) });
    await press("Start Capture");
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("ends in a stopped capture with its steps when the hook is lost, and says why", async () => {
    await click(10);
    await settle(() => {
      shell.emit("input-hook-failed", "clicks cannot be recorded (lost): the X server was lost");
      setRecording(false);
    });
    expect(screen.getByRole("alert")).toHaveTextContent(/connection to the display was lost/);
    expect(screen.getByRole("banner")).toHaveTextContent("Capture stopped");
    await complete();
    expect(saved("title")).toEqual(["Title 10"]);
  });

  it("withdraws the news of the start in time, though nobody was there to read it", async () => {
    const news = toast.getToasts().at(-1);
    expect(news).toMatchObject({ title: "Capture started" });
    await settle(() => {}, 5_000);
    expect(toast.getToasts()).not.toContain(news);
  });

  it.each([
    { button: "Pause", command: "pause_recording", paused: false },
    { button: "Resume", command: "resume_recording", paused: true },
  ])("still offers $button after it failed, and says why", async ({ button, command, paused }) => {
    await settle(() => setRecording(true, paused));
    shell.answer({ [command]: () => Promise.reject("Capture session unavailable") });
    await press(button);
    expect(screen.getByRole("button", { name: button })).toBeInTheDocument();
    expect(toast.error).toHaveBeenCalledExactlyOnceWith("Capture session unavailable");
  });

  it("keeps the steps when a discard cannot stop the recording", async () => {
    await click(10);
    shell.answer({ stop_recording: () => Promise.reject("Capture session unavailable") });
    await discardFromFooter();
    expect(steps()).toHaveLength(1);
    expect(service.files).toEqual(keysOf(10));
  });
});

describe("steps that are thrown away", () => {
  const ways = {
    "its delete button": () => press("Discard", 0, card(0)),
    "the footer": discardFromFooter,
    "the bar": discardFromBar,
  };
  const cases = (["upload", "describe"] as const).flatMap((request) =>
    Object.entries(ways).map(([way, throwAway]) => ({ request, way, throwAway })),
  );

  it.each(cases)("leave no file: $way, during the $request", async ({ request, throwAway }) => {
    const answer = service.hold(request);
    await click(10);
    await throwAway();
    await settle(answer);
    expect(service.bodiesOf("upload")).toHaveLength(1);
    expect(service.files).toEqual(new Set());
    expect(steps()).toEqual([]);
  });

  it("are not uploaded when their turn or their screenshot comes", async () => {
    const answerUpload = service.hold("upload");
    await click(10, 20);
    await emit(clickAt(30));
    await press("Discard", 0, card(2));
    await press("Discard", 0, card(1));
    await emit(clickAt(30, { screenshot: SCREENSHOT }));
    await settle(answerUpload);
    expect(service.bodiesOf("upload")).toHaveLength(1);
    expect(steps()).toHaveLength(1);
  });

  it("are not joined by a click between the bar's discard and the end of the recording", async () => {
    await click(10);
    await settle(() => shell.emit("capture-discard-requested", null));
    await click(20);
    expect(steps()).toEqual([]);
    expect(service.files).toEqual(new Set());
  });
});

describe("a service in trouble", () => {
  it.each<Route>(["create", "steps"])(
    "gives a whole guide on the retry after '%s' failed, whichever view is shown",
    async (request) => {
      await click(10, 20);
      service.failing.add(request);
      await complete();
      expect(screen.getByRole("alert")).toHaveTextContent(`${request} is down`);

      service.recover();
      page.rerender(<Page showCaptureTab={false} />);
      await press("Try again", COMPLETION_MS);
      expect(saved("screenshotOriginal")).toEqual(["original-10", "original-20"]);
      expect(service.files).toEqual(keysOf(10, 20));
      expect(screen.queryByRole("alert")).toBeNull();
      expect(service.bodiesOf("create")).toHaveLength(request === "create" ? 2 : 1);
    },
  );

  it.each([
    { failure: "lost its answer", breakSave: () => service.losesAnswers.add("steps"), again: [] },
    {
      failure: "kept only the first step",
      breakSave: () => {
        service.failsAfterSteps = 1;
      },
      again: [[2, 3]],
    },
  ])("saves on the retry only what a save that $failure did not", async ({ breakSave, again }) => {
    await click(10, 20, 30);
    breakSave();
    await complete();
    expect(screen.getByRole("alert")).toBeVisible();
    service.recover();
    await press("Try again", COMPLETION_MS);
    expect(saved("screenshotOriginal")).toEqual(["original-10", "original-20", "original-30"]);
    const orders = service.bodiesOf("steps").map(({ steps }) => asList(steps).map(orderOf));
    expect(orders).toEqual([[1, 2, 3], ...again]);
    expect(service.bodiesOf("create")).toHaveLength(1);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([
    { deleted: 10, guides: [["original-10"], ["original-20", "original-30"]], created: 2 },
    { deleted: 30, guides: [["original-10", "original-20"]], created: 1 },
  ])(
    "after step $deleted is deleted, the retry's guide holds exactly the steps left",
    async ({ deleted, guides, created }) => {
      await click(10, 20, 30);
      service.failsAfterSteps = 1;
      await complete();
      await press("Dismiss");
      await press("Discard", 0, card([10, 20, 30].indexOf(deleted)));
      await complete();

      expect(service.guides.map((guide) => guide.map((step) => step.screenshotOriginal))).toEqual(
        guides,
      );
      expect(service.guides.at(-1)?.map(orderOf)).toEqual([1, 2]);
      expect(service.bodiesOf("create")).toHaveLength(created);
      expect(screen.queryByRole("alert")).toBeNull();
    },
  );

  it.each([
    [
      "is gone",
      async () => {
        service.documents.clear();
        await press("Try again", COMPLETION_MS);
      },
    ],
    [
      "goes while the steps are being saved",
      async () => {
        const answerSave = service.hold("steps");
        await press("Try again");
        service.documents.clear();
        await settle(answerSave, COMPLETION_MS);
      },
    ],
  ])("makes a new guide on the retry when the failed save's document %s", async (_, retry) => {
    await click(10, 20);
    service.failing.add("steps");
    await complete();
    service.recover();
    await retry();
    expect(service.guides).toMatchObject([
      [{ screenshotOriginal: "original-10" }, { screenshotOriginal: "original-20" }],
    ]);
    expect(service.bodiesOf("create")).toHaveLength(2);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("says so when the failed save's document holds other steps, and saves anew on the retry", async () => {
    await click(10, 20);
    service.failing.add("steps");
    await complete();
    service.recover();
    const edited = [{ order: 1, title: "Written on the website" }, { order: 3 }];
    service.documents.set("guide-1", [...edited]);
    await press("Try again", COMPLETION_MS);
    expect(screen.getByRole("alert")).toHaveTextContent(
      "The guide at the service holds steps that this capture did not save.",
    );

    await press("Try again", COMPLETION_MS);
    expect(service.documents.get("guide-1")).toEqual(edited);
    expect(saved("screenshotOriginal").slice(edited.length)).toEqual([
      "original-10",
      "original-20",
    ]);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("makes a new guide for the next capture after one whose save failed was discarded", async () => {
    await click(10);
    service.failing.add("steps");
    await complete();
    await press("Dismiss");
    await discardFromFooter();
    service.recover();
    await press("Start Capture");
    await click(20);
    await complete();
    expect(service.bodiesOf("create")).toHaveLength(2);
    expect(service.bodiesOf("savedSteps")).toEqual([]);
  });

  it("shows the text of a command that fails during the completion", async () => {
    await click(10);
    shell.answer({ stop_recording: () => Promise.reject("The input hook has gone") });
    await complete();
    expect(screen.getByRole("alert")).toHaveTextContent("The input hook has gone");
  });

  it("deletes the kept uploads when the user gives up and discards", async () => {
    await click(10);
    service.failing.add("steps");
    await complete();
    await press("Dismiss");
    await discardFromFooter();
    expect(service.files).toEqual(new Set());
  });

  it("saves every screenshot of a capture made while it was down, once it is back", async () => {
    service.goDown();
    await click(10, 20);
    await complete();
    expect(screen.getByRole("alert")).toHaveTextContent("No workspace is available.");

    service.recover();
    await press("Try again", COMPLETION_MS);
    expect(saved("screenshotEdited")).toEqual(["edited-10", "edited-20"]);
    expect(saved("title")).toEqual(["Click", "Click"]);
  });

  it("finishes a click whose screenshot failed at once, and says what the guide lacks", async () => {
    vi.spyOn(toast, "success");
    await click(10);
    await emit(clickAt(20));
    const message = "Screen capture failed (grant Screen Recording permission): BadMatch";
    await settle(() => shell.emit("capture-error", { message, id: "click-20" }));
    await click(30);
    expect(toast.error).toHaveBeenCalledWith(message);

    await complete();
    expect(saved("title")).toEqual(["Title 10", "Click", "Title 30"]);
    expect(saved("screenshotOriginal")).toEqual(["original-10", undefined, "original-30"]);
    expect(toast.warning).toHaveBeenCalledWith(
      "Capture completed, but 1 step has no picture: its screenshot could not be taken or uploaded.",
    );
    expect(toast.success).not.toHaveBeenCalledWith("Capture completed");
  });

  it("tries a failed upload once more, then saves the step without it", async () => {
    service.failing.add("upload").add("title");
    await click(10);
    await complete();
    expect(service.bodiesOf("upload")).toHaveLength(2);
    expect(saved("screenshotOriginal")).toEqual([undefined]);
    expect(toast.warning).toHaveBeenCalledWith(expect.stringContaining("1 step has no picture"));
    expect(service.bodiesOf("create")).toMatchObject([
      { title: "Desktop Guide", captureMetadata: { stepTitles: [], totalSteps: 1 } },
    ]);
  });

  it("saves a click whose description failed as 'Click'", async () => {
    service.failing.add("describe");
    await click(10);
    await complete();
    expect(service.guides).toMatchObject([[{ title: "Click", screenshotOriginal: "original-10" }]]);
  });

  it("stops waiting for uploads that hang, and deletes them should they end after all", async () => {
    const answerUploads = service.hold("upload");
    await click(10, 20);
    await complete(LONGER_THAN_ANY_WAIT_MS);
    expect(saved("screenshotOriginal")).toEqual([undefined, undefined]);
    await settle(answerUploads);
    expect(service.files).toEqual(new Set());
  });

  it("keeps the files of a saved guide when a description comes too late", async () => {
    const answerDescriptions = service.hold("describe");
    await click(10, 20);
    await complete(LONGER_THAN_ANY_WAIT_MS);
    await settle(answerDescriptions);
    expect(saved("screenshotOriginal")).toEqual(["original-10", "original-20"]);
    expect(service.files).toEqual(keysOf(10, 20));
  });
});

describe("narration", () => {
  const delays = ["nothing", "upload", "describe"] as const;
  const hold = (request: (typeof delays)[number]) =>
    request === "nothing" ? () => {} : service.hold(request);

  beforeEach(() => settle(startVoiceSession));

  it.each(delays)("survives the toggle while %s is slow", async (request) => {
    service.narrations.push("", "Open the menu", "Choose Save");
    const answer = hold(request);
    await click(10, 20, 30);
    await settle(endVoiceSession);
    await settle(answer);
    await complete();
    expect(saved("title")).toEqual(["Title 10", "Open the menu", "Choose Save"]);
    expect(service.bodiesOf("describe")).toHaveLength(1);
  });

  it.each(delays)("adds the closing words to the last step while %s is slow", async (request) => {
    service.narrations.push("", "Open the menu", "Choose Save", "Save the file");
    const answer = hold(request);
    await click(10, 20, 30);
    await complete();
    await settle(answer, COMPLETION_MS);
    expect(saved("title")).toEqual(["Title 10", "Open the menu", "Choose Save"]);
    expect(saved("aiDescription").at(-1)).toBe("Choose Save, in full Save the file, in full");
    expect(service.bodiesOf("voiceEnd")).toHaveLength(1);
  });

  it("is not overwritten by a description that was already asked for", async () => {
    service.narrations.push("", "Save the file");
    const answerDescription = service.hold("describe");
    await click(10);
    await complete();
    await settle(answerDescription, COMPLETION_MS);
    expect(service.guides).toMatchObject([
      [{ title: "Save the file", aiDescription: "Save the file, in full" }],
    ]);
  });

  async function withdraw(x: number) {
    await emit(clickAt(x));
    await settle(() => shell.emit("capture-event-withdrawn", `click-${x}`));
  }

  it.each([
    {
      order: "after a step",
      moves: [click, withdraw],
      said: ["Open the menu", "Look at the tray"],
    },
    {
      order: "before any step",
      moves: [withdraw, click],
      said: ["Look at the tray", "Open the menu"],
    },
  ])("gives the words of a press taken back $order to its neighbour", async ({ moves, said }) => {
    service.narrations.push(...said);
    for (const [index, move] of moves.entries()) await move(10 * (index + 1));
    await complete();
    expect(service.guides).toMatchObject([
      [{ title: said[0], aiDescription: said.map((words) => `${words}, in full`).join(" ") }],
    ]);
  });

  it("makes no commit for a press taken back before its commit could leave", async () => {
    service.narrations.push("Open the menu", "Close it");
    const answerCommits = service.hold("voiceCommit");
    await click(10);
    await withdraw(20);
    await settle(answerCommits);
    await complete();
    expect(service.bodiesOf("voiceCommit")).toEqual([{ reason: "click" }, { reason: "complete" }]);
    expect(service.guides).toMatchObject([
      [{ title: "Open the menu", aiDescription: "Open the menu, in full Close it, in full" }],
    ]);
  });

  it("does not keep clicks from becoming steps while it stalls, and is waited for", async () => {
    service.narrations.push("Open the menu", "Choose Save");
    const answerCommits = service.hold("voiceCommit");
    service.failing.add("upload");
    await click(10, 20);
    expect(steps()).toHaveLength(2);

    await settle(endVoiceSession);
    await complete();
    await settle(answerCommits, COMPLETION_MS);
    expect(saved("title")).toEqual(["Open the menu", "Choose Save"]);
  });

  it("does not keep the guide from being saved when it never answers", async () => {
    service.hold("voiceCommit");
    await click(10, 20);
    await complete(LONGER_THAN_ANY_WAIT_MS);
    expect(saved("screenshotOriginal")).toEqual(["original-10", "original-20"]);
  });

  it("is forgotten by a discard", async () => {
    service.narrations.push("Open the menu");
    const answerCommits = service.hold("voiceCommit");
    await click(10);
    await settle(undefined, TAKE_BACK_MS);
    await discardFromBar();
    await press("Start Capture");
    await click(10);
    await settle(answerCommits, TAKE_BACK_MS);
    expect(steps()).toMatchObject([{ title: "Title 10" }]);
  });

  it("ends with a completion that has no steps to save", async () => {
    await complete();
    expect(screen.getByRole("alert")).toHaveTextContent("No steps captured");
    expect(service.bodiesOf("voiceCommit")).toEqual([]);
    expect(currentVoiceSessionId()).toBeNull();
  });
});
