/** The first `length` UTF-16 units of a text, or one fewer where that would split a surrogate pair. */
export function cutText(text: string, length: number): string {
  const splitsPair = (text.codePointAt(length - 1) ?? 0) > 0xffff;
  return text.slice(0, splitsPair ? length - 1 : length);
}
