export interface Reply {
  status: number;
  contentType?: string;
  body?: string | Uint8Array;
}

/** Thrown by a route to turn a request down; it becomes the service's error envelope. */
export class Refusal extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    /** More about the refusal, beside the code and the message. */
    readonly details: Record<string, unknown> = {},
  ) {
    super(message);
  }

  toReply(): Reply {
    const error = { code: this.code, message: this.message, ...this.details };
    return jsonReply({ success: false, error }, this.status);
  }
}

export function badRequest(message: string): Refusal {
  return new Refusal(400, "BAD_REQUEST", message);
}

export function found<Value>(value: Value | undefined, what: string): Value {
  if (value === undefined) throw new Refusal(404, "NOT_FOUND", `${what} not found`);
  return value;
}

export function jsonReply(body: unknown, status = 200): Reply {
  return { status, contentType: "application/json; charset=utf-8", body: JSON.stringify(body) };
}

/** The service's envelope around `data`. */
export function success(data: unknown = {}): Reply {
  return jsonReply({ success: true, data });
}

export function fileReply(contentType: string, body: string | Uint8Array): Reply {
  return { status: 200, contentType, body };
}
