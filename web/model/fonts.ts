/** System font stacks used by the text defaults and the quick styles. */
export const DISPLAY_FONT = "'SF Pro Display', -apple-system, BlinkMacSystemFont, 'Helvetica Neue', Arial, sans-serif"
export const TEXT_FONT = "'SF Pro Text', -apple-system, BlinkMacSystemFont, 'Helvetica Neue', Arial, sans-serif"
export const ROUNDED_FONT = "'SF Pro Rounded', 'SF Pro Display', -apple-system, 'Helvetica Neue', Arial, sans-serif"
export const SERIF_FONT = "'New York', ui-serif, Georgia, 'Times New Roman', serif"

export interface TextFont {
  id: string
  name: string
  tone: string
  /** The CSS font-family text stored in a text layer's `fontFamily`. */
  stack: string
}

/** The font tiles of the text inspector, in their order. */
export const TEXT_FONTS: readonly TextFont[] = [
  { id: 'sf-pro', name: 'SF Pro', tone: 'Modern', stack: '-apple-system, BlinkMacSystemFont, "SF Pro Display", sans-serif' },
  { id: 'poster', name: 'Poster', tone: 'Bold', stack: 'Impact, "Arial Black", "Avenir Next Condensed", sans-serif' },
  { id: 'futura', name: 'Futura', tone: 'Sharp', stack: 'Futura, "Avenir Next", Avenir, sans-serif' },
  { id: 'bebas', name: 'Bebas', tone: 'Trailer', stack: '"Bebas Neue", "Avenir Next Condensed", Impact, sans-serif' },
  { id: 'oswald', name: 'Oswald', tone: 'Punchy', stack: 'Oswald, "Arial Narrow", "Avenir Next Condensed", sans-serif' },
  { id: 'montserrat', name: 'Montserrat', tone: 'Creator', stack: 'Montserrat, "Avenir Next", -apple-system, BlinkMacSystemFont, sans-serif' },
  { id: 'poppins', name: 'Poppins', tone: 'Clean', stack: 'Poppins, "Avenir Next", -apple-system, BlinkMacSystemFont, sans-serif' },
  { id: 'rounded', name: 'Rounded', tone: 'Friendly', stack: '"Arial Rounded MT Bold", "Avenir Next", sans-serif' },
  { id: 'editorial', name: 'Editorial', tone: 'Premium', stack: 'Georgia, "Times New Roman", serif' },
  { id: 'playfair', name: 'Playfair', tone: 'Elegant', stack: '"Playfair Display", Didot, Georgia, serif' },
  { id: 'didot', name: 'Didot', tone: 'Luxury', stack: 'Didot, "Bodoni 72", Georgia, serif' },
  { id: 'cinzel', name: 'Cinzel', tone: 'Epic', stack: 'Cinzel, Copperplate, "Trajan Pro", Georgia, serif' },
  { id: 'cooper', name: 'Cooper', tone: 'Retro', stack: '"Cooper Black", Georgia, serif' },
  { id: 'mono', name: 'Mono', tone: 'Tech', stack: 'ui-monospace, "SF Mono", Menlo, Consolas, monospace' },
  { id: 'condensed', name: 'Condensed', tone: 'Social', stack: '"Avenir Next Condensed", "Arial Narrow", Impact, sans-serif' },
  { id: 'eurostile', name: 'Eurostile', tone: 'Sci-fi', stack: 'Eurostile, "Arial Black", Impact, sans-serif' },
  { id: 'marker', name: 'Marker', tone: 'Handmade', stack: '"Marker Felt", "Comic Sans MS", cursive' },
  { id: 'trebuchet', name: 'Trebuchet', tone: 'Casual', stack: '"Trebuchet MS", Avenir, sans-serif' },
]
