import { useEffect, useState } from "react";
import { type AssistantGuide, aiAssistantService } from "@/service/aiAssistantService";

type FetchedGuide = AssistantGuide | "loading" | "error";

export function useGuide(id: string): FetchedGuide {
  const [guide, setGuide] = useState<FetchedGuide>("loading");

  useEffect(() => {
    let wanted = true;
    void aiAssistantService
      .getGuide(id)
      .catch(() => "error" as const)
      .then((fetched) => wanted && setGuide(fetched));
    return () => {
      wanted = false;
    };
  }, [id]);

  return guide;
}
