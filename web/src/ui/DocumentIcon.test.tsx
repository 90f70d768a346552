import { fireEvent, render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { DocumentIcon } from "./DocumentIcon";
import { documentIconSources, documentTileColour } from "./documentIconRules";
import { buildTilePalette } from "./tilePalette";

const PALETTE = [
  "#2F5BEA",
  "#12866A",
  "#0E8FB5",
  "#6D5BD0",
  "oklch(0.651 0.130 198)",
  "oklch(0.461 0.130 310)",
  "oklch(0.651 0.130 246)",
  "oklch(0.461 0.130 212)",
];

const lookup = (host: string) => expect.stringContaining(`domain=${host}&size=64`);

describe("tile colours", () => {
  it("extend the base colours to the chart colours of the design tokens", () => {
    expect(buildTilePalette(8)).toEqual(PALETTE);
    expect(buildTilePalette(6)).toEqual(PALETTE.slice(0, 6));
  });

  // FNV-1a's published value for "foobar" is 0xbf9cf968: 0 modulo 8, and 4 modulo 6.
  it.each([
    [{ id: "a", domain: "foobar" }, PALETTE[0]],
    [{ id: "a", domain: "other", captureMetadata: { domain: "WWW.FooBar " } }, PALETTE[0]],
    [{ id: "foobar" }, PALETTE[4]],
  ])("follow the domain, else the id: %j", (document, colour) => {
    expect(documentTileColour(document)).toBe(colour);
  });
});

describe("tile images", () => {
  it.each([
    [{}, []],
    [{ favicon: " ", initialUrl: "about:blank", domain: "https:///x" }, []],
    [{ initialUrl: "no address", domain: "HTTP://b.test/x" }, [lookup("b.test")]],
    [
      {
        favicon: "own.png",
        domain: "a.test",
        captureMetadata: { favicon: " captured.png ", initialUrl: "https://a.test:8443/page" },
      },
      ["captured.png", lookup("a.test"), "https://a.test:8443/favicon.ico"],
    ],
  ])("are taken from %j", (fields, sources) => {
    expect(documentIconSources({ id: "d", ...fields })).toEqual(sources);
  });

  it("give way to the next, then to the coloured tile, and start over for another site", () => {
    const { container, rerender } = render(
      <DocumentIcon document={{ id: "d", favicon: "first.png", domain: "a.test" }} />,
    );
    const image = () => container.querySelector("img") as HTMLImageElement;

    fireEvent.error(image());
    expect(image().src).toEqual(lookup("a.test"));
    fireEvent.error(image());
    expect(image()).toBeNull();

    rerender(<DocumentIcon document={{ id: "d", favicon: "second.png" }} />);
    expect(image()).toHaveAttribute("src", "second.png");
  });
});
