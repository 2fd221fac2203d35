/**
 * Resolves once every face the shown frame's text uses is loaded, so no frame is captured with a
 * fallback face. Layout runs first, which makes the engine ask for each face the text needs; each
 * text box's font is then loaded for its own characters, and the font set must have settled.
 */
export async function frameFontsLoaded(doc: Document): Promise<void> {
  void doc.body.offsetHeight
  const textByFont = new Map<string, string>()
  for (const box of doc.querySelectorAll<HTMLElement>('[data-vellorand-text-id]')) {
    const style = getComputedStyle(box)
    const font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`
    textByFont.set(font, (textByFont.get(font) ?? '') + (box.textContent ?? ''))
  }
  await Promise.all([...textByFont].map(([font, text]) => doc.fonts.load(font, text || ' ')))
  await doc.fonts.ready
}
