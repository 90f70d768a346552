export function Logo({ size }: { size: number }) {
  return <img className="ob-logo" src="/assets/icon.png" alt="" width={size} height={size} />;
}
