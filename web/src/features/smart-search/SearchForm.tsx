import { Sparkles } from "lucide-react";
import { type FormEvent, useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "@/ui/Button";
import { Input } from "@/ui/Input";
import type { Search } from "./searchStore";

const SUGGESTIONS = ["smartSearch.chipMeeting", "smartSearch.chipPhone", "smartSearch.chipJira"];

export function SearchForm({ search }: { search: Search }) {
  const { t } = useTranslation("extension");
  const loading = search.outcome.phase === "loading";
  const field = useRef<HTMLInputElement>(null);

  // The field loses the focus while it is disabled; the user should be able to type on.
  useEffect(() => {
    const focusIsFree = document.activeElement === document.body;
    if (!loading && focusIsFree) field.current?.focus({ preventScroll: true });
  }, [loading]);

  function submit(event: FormEvent) {
    event.preventDefault();
    search.search(search.text);
  }

  return (
    <>
      <form className="relative" onSubmit={submit}>
        <Sparkles
          size={18}
          className="pointer-events-none absolute left-4 top-1/2 -translate-y-1/2 text-ql-muted"
        />
        <Input
          ref={field}
          autoComplete="off"
          aria-label={t("smartSearch.placeholder")}
          placeholder={t("smartSearch.placeholder")}
          value={search.text}
          disabled={loading}
          onChange={(event) => search.setText(event.target.value)}
          className="h-12 rounded-lg border-ql-line-2 pl-11 pr-28 text-[15px]"
        />
        <Button
          type="submit"
          disabled={loading || search.text.trim() === ""}
          className="absolute right-1.5 top-1.5 h-9 px-5"
        >
          {t("smartSearch.findGuides")}
        </Button>
      </form>
      <p className="mt-2 text-xs text-ql-muted">{t("smartSearch.searchesExisting")}</p>

      <div className="mt-3 flex flex-wrap items-center gap-2">
        <span className="text-xs font-medium text-ql-muted">{t("smartSearch.tryLabel")}</span>
        {SUGGESTIONS.map((key) => (
          <Button
            key={key}
            variant="outline"
            size="sm"
            disabled={loading}
            onClick={() => search.search(t(key))}
            className="h-7 rounded-full border-ql-line-2 px-3 font-medium text-ql-text-2 hover:bg-ql-chip"
          >
            {t(key)}
          </Button>
        ))}
      </div>
    </>
  );
}
