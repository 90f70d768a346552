import { useEffect, useState } from "react";

/**
 * A change of language replaces the whole shell in one render. The hook made here gives a component
 * a value that passes to such a replacement; once the component has simply closed, the next one
 * starts with a new value. It is meant for components of which only one is shown at a time.
 */
export function keptAcrossRebuild<Value extends object>(create: () => Value): () => Value {
  let inUse: Value | undefined;

  return function useKeptValue() {
    // A replacement renders before its predecessor's effects are cleaned up.
    const [value] = useState(() => inUse ?? create());
    useEffect(() => {
      inUse = value;
      return () => {
        inUse = undefined;
      };
    }, [value]);
    return value;
  };
}
