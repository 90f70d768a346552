import { expect, it } from "vitest";
import { guideDomain } from "./guideDomain";

it.each([
  ["https://app.billing.example.com/invoices", "example.com"],
  ["https://shop.example.co.uk/", "example.co.uk"],
  ["http://localhost:3000/", "localhost"],
  ["http://192.168.0.12/", "192.168.0.12"],
  ["https://:tenant.crm.example.com/deals", "example.com"],
  ["https://{my tenant}.example.com/", "example.com"],
  ["https://:host/:tenant.example.org", "example.org"],
  ["www.app.example.com/page", "app.example.com"],
  ["localhost:3000", "localhost"],
  ["not an address", undefined],
])("finds in %s the domain %s", (url, domain) => {
  expect(guideDomain([{ eventData: { url } }])).toBe(domain);
});

it("passes over steps without a usable address", () => {
  const events = [undefined, { url: 7 }, { url: "no such host" }, { to_url: "https://a.b.test" }];
  expect(guideDomain(events.map((eventData) => ({ eventData })))).toBe("b.test");
});
