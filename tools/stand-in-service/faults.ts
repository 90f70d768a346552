import { padded } from "./padding";
import { Refusal, type Reply } from "./reply";

export interface Outcome extends Reply {
  /** The connection is dropped after half of the body. */
  cutShort?: boolean;
  /** The connection is dropped before any answer. */
  hangUp?: boolean;
}

type Fault = (answerProperly: () => Promise<Reply>) => Promise<Outcome>;

/** Without `times`, a fault lasts until the function that its setter answers is called. */
interface Extent {
  times?: number;
}

/** The ways in which a test can make a route misbehave. A route has one fault at a time. */
export class Faults<RouteName extends string> {
  private readonly active = new Map<string, { fault: Fault; timesLeft: number }>();

  /** Refuses in the service's own error envelope. */
  fail(
    route: RouteName,
    { status = 500, message = "The stand-in was told to fail", ...extent }: FailOptions = {},
  ): () => void {
    return this.answer(route, new Refusal(status, "TOLD_TO_FAIL", message).toReply(), extent);
  }

  /** Answers exactly this, however little sense it makes. */
  answer(route: RouteName, reply: Reply, extent: Extent = {}): () => void {
    return this.set(route, async () => reply, extent);
  }

  /** Does what was asked, and then answers this instead of the proper answer. */
  answerAfterDoing(route: RouteName, reply: Reply, extent: Extent = {}): () => void {
    const fault: Fault = async (answerProperly) => {
      await answerProperly();
      return reply;
    };
    return this.set(route, fault, extent);
  }

  /** Loses the connection in the middle of the proper answer. */
  cutShort(route: RouteName, extent: Extent = {}): () => void {
    const fault: Fault = async (answerProperly) => ({
      ...(await answerProperly()),
      cutShort: true,
    });
    return this.set(route, fault, extent);
  }

  /** Answers properly, in a JSON answer made at least `bytes` long by a field of `filler`. */
  swell(
    route: RouteName,
    { bytes, filler, ...extent }: Extent & { bytes: number; filler: () => string },
  ): () => void {
    const fault: Fault = async (answerProperly) => padded(await answerProperly(), bytes, filler);
    return this.set(route, fault, extent);
  }

  /** Drops the connection without answering, and without doing what was asked. */
  hangUp(route: RouteName, extent: Extent = {}): () => void {
    return this.set(route, async () => ({ status: 0, hangUp: true }), extent);
  }

  /** Never answers, and never does what was asked: the answered function ends it for later requests. */
  silence(route: RouteName, extent: Extent = {}): () => void {
    return this.set(route, () => new Promise<Outcome>(() => {}), extent);
  }

  /** Holds requests, recorded but not yet looked at, until the answered function is called. */
  stall(route: RouteName, extent: Extent = {}): () => void {
    let release = () => {};
    const released = new Promise<void>((resolve) => {
      release = resolve;
    });
    const clear = this.set(route, (answerProperly) => released.then(answerProperly), extent);
    return () => {
      clear();
      release();
    };
  }

  apply(route: string, answerProperly: () => Promise<Reply>): Promise<Outcome> {
    const entry = this.active.get(route);
    if (!entry) return answerProperly();
    if (--entry.timesLeft === 0) this.active.delete(route);
    return entry.fault(answerProperly);
  }

  private set(route: RouteName, fault: Fault, { times = Infinity }: Extent): () => void {
    const entry = { fault, timesLeft: times };
    this.active.set(route, entry);
    return () => {
      if (this.active.get(route) === entry) this.active.delete(route);
    };
  }
}

interface FailOptions extends Extent {
  status?: number;
  message?: string;
}
