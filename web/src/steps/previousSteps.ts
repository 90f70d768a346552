import { collapseWhiteSpace, isPlaceholderTitle, isRawClickDescription } from "./stepTitles";

const CONTEXT_LENGTH = 2;

export interface PreviousStep {
  title: string;
  description?: string;
}

interface DescribedStep {
  id: string;
  title: string;
  aiTitle?: string;
  aiDescription?: string;
}

/** What the service is told about the steps that led up to the one it describes. */
export function selectPreviousStepContext(
  steps: readonly DescribedStep[],
  stepId: string,
): PreviousStep[] {
  const position = steps.findIndex((step) => step.id === stepId);
  const entries = steps
    .slice(0, position === -1 ? steps.length : position)
    .map(toPreviousStep)
    .filter(({ title }) => !isPlaceholderTitle(title) && !isRawClickDescription(title));
  return withoutRepeatedTitles(entries).slice(-CONTEXT_LENGTH);
}

function toPreviousStep(step: DescribedStep): PreviousStep {
  const title = (step.aiTitle || step.title).trim();
  const description = step.aiDescription?.trim();
  return description && !isRawClickDescription(description) ? { title, description } : { title };
}

/** A run of equal titles is dropped whole: as context it would only invite one more of them. */
function withoutRepeatedTitles(entries: PreviousStep[]): PreviousStep[] {
  const titles = entries.map(({ title }) => collapseWhiteSpace(title).toLowerCase());
  return entries.filter((_, i) => titles[i] !== titles[i - 1] && titles[i] !== titles[i + 1]);
}
