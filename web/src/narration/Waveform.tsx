import { waveBarScale } from "./waveLevels";

const BAR_TRANSITION = "transform 140ms cubic-bezier(0.22, 0.61, 0.36, 1)";

interface WaveformProps {
  levels: readonly number[];
  className: string;
  barClassName: string;
}

/** One bar for each level, oldest first. The caller's classes give size and colour. */
export function Waveform({ levels, className, barClassName }: WaveformProps) {
  return (
    <span className={className} aria-hidden>
      {levels.map((level, place) => (
        <span
          // The bars stay where they are while the levels move through them.
          key={place}
          className={barClassName}
          style={{ transform: `scaleY(${waveBarScale(level)})`, transition: BAR_TRANSITION }}
        />
      ))}
    </span>
  );
}
