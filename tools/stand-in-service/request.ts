import type { IncomingHttpHeaders } from "node:http";
import { badRequest, type Reply } from "./reply";
import { anyRecord, type Shape } from "./shape";

/** Handlers by "METHOD /path", in which a segment that begins with ":" stands for any one. */
export type Routes = Record<
  string,
  (request: ServiceRequest, id: string) => Reply | Promise<Reply>
>;

/** One request, as the routes read it and as the tests find it recorded. */
export class ServiceRequest {
  /** The route that it matched. */
  route?: string;
  /** The status of the answer, once there is one. */
  status?: number;
  /** When it arrived and when it was answered, in the stand-in's `performance.now()`. */
  readonly arrivedAt = performance.now();
  answeredAt?: number;

  constructor(
    readonly method: string,
    readonly url: URL,
    readonly headers: IncomingHttpHeaders,
    readonly body: Buffer<ArrayBuffer>,
  ) {}

  query<Value>(shape: Shape<Value>): Value {
    return shape(Object.fromEntries(this.url.searchParams), "query");
  }

  json(): Record<string, unknown>;
  json<Value>(shape: Shape<Value>): Value;
  json(shape: Shape<unknown> = anyRecord): unknown {
    this.requireType("application/json");
    let parsed: unknown;
    try {
      parsed = JSON.parse(this.body.toString());
    } catch {
      throw badRequest("body must be JSON");
    }
    return shape(parsed, "body");
  }

  async form<Value>(shape: Shape<Value>): Promise<Value> {
    const headers = { "content-type": this.requireType("multipart/form-data") };
    const form = await new Response(this.body, { headers }).formData().catch(() => {
      throw badRequest("body must be a multipart form");
    });
    return shape(Object.fromEntries(form), "form");
  }

  private requireType(expected: string): string {
    const type = this.headers["content-type"];
    if (!type?.startsWith(expected)) throw badRequest(`content type must be ${expected}`);
    return type;
  }
}
