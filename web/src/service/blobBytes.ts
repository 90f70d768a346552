export async function readBlobBytes(blob: Blob): Promise<Uint8Array> {
  const canReadItself = typeof blob.arrayBuffer === "function";
  return new Uint8Array(await (canReadItself ? blob.arrayBuffer() : readWithFileReader(blob)));
}

function readWithFileReader(blob: Blob): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as ArrayBuffer);
    reader.onerror = () => reject(reader.error ?? new Error("Could not read upload"));
    reader.readAsArrayBuffer(blob);
  });
}
