// The application's font folder: which families it ships, where each file comes from, which font
// names each family stands in for, and the faces behind the CSS generic families.

const DEBIAN = '/usr/share/fonts'
const DOC = '/usr/share/doc'

/** Normal (upright) weights the text styles can ask for. */
export const WEIGHTS = [300, 400, 500, 600, 700, 800, 900]

const interStyles = ['Light', 'Regular', 'Medium', 'SemiBold', 'Bold', 'ExtraBold', 'Black']

/**
 * Families copied from Debian's font packages (files as installed by scripts/setup.sh) or converted
 * from the Latin files of an npm @fontsource package (every weight of WEIGHTS it has).
 */
export const SHIPPED = [
  {
    family: 'Inter',
    licence: `${DOC}/fonts-inter/copyright`,
    files: interStyles.map((style) => `${DEBIAN}/opentype/inter/Inter-${style}.otf`),
  },
  {
    family: 'Inter Display',
    licence: `${DOC}/fonts-inter/copyright`,
    files: interStyles.map((style) => `${DEBIAN}/opentype/inter/InterDisplay-${style}.otf`),
  },
  {
    family: 'Bebas Neue',
    licence: `${DOC}/fonts-bebas-neue/copyright`,
    files: ['Light', 'Regular', 'Bold'].map((style) => `${DEBIAN}/opentype/bebas-neue/BebasNeue-${style}.otf`),
  },
  {
    family: 'Liberation Sans',
    licence: `${DOC}/fonts-liberation2/copyright`,
    files: ['Regular', 'Bold'].map((style) => `${DEBIAN}/truetype/liberation2/LiberationSans-${style}.ttf`),
  },
  {
    family: 'Liberation Serif',
    licence: `${DOC}/fonts-liberation2/copyright`,
    files: ['Regular', 'Bold'].map((style) => `${DEBIAN}/truetype/liberation2/LiberationSerif-${style}.ttf`),
  },
  {
    family: 'DejaVu Sans Mono',
    licence: `${DOC}/fonts-dejavu-core/copyright`,
    files: ['DejaVuSansMono', 'DejaVuSansMono-Bold'].map((name) => `${DEBIAN}/truetype/dejavu/${name}.ttf`),
  },
  {
    family: 'Noto Color Emoji',
    licence: `${DOC}/fonts-noto-color-emoji/copyright`,
    files: [`${DEBIAN}/truetype/noto/NotoColorEmoji.ttf`],
  },
  { family: 'Anton', fontsource: 'anton' },
  { family: 'Barlow Condensed', fontsource: 'barlow-condensed' },
  { family: 'Bodoni Moda', fontsource: 'bodoni-moda' },
  { family: 'Caprasimo', fontsource: 'caprasimo' },
  { family: 'Cinzel', fontsource: 'cinzel' },
  { family: 'Fira Sans', fontsource: 'fira-sans' },
  { family: 'Gelasio', fontsource: 'gelasio' },
  { family: 'Jost', fontsource: 'jost' },
  { family: 'Michroma', fontsource: 'michroma' },
  { family: 'Montserrat', fontsource: 'montserrat' },
  { family: 'Nunito', fontsource: 'nunito' },
  { family: 'Nunito Sans', fontsource: 'nunito-sans' },
  { family: 'Oswald', fontsource: 'oswald' },
  { family: 'Permanent Marker', fontsource: 'permanent-marker' },
  { family: 'Playfair Display', fontsource: 'playfair-display' },
  { family: 'Poppins', fontsource: 'poppins' },
]

/**
 * Font names the text styles and the interface use that no Linux machine has (or has in another
 * design), each drawn with the shipped family that looks closest.
 */
export const ALIASES = [
  ['Inter', ['-apple-system', 'BlinkMacSystemFont', 'system-ui', 'ui-sans-serif', 'SF Pro', 'SF Pro Text', 'sans-serif', 'sans']],
  ['Inter Display', ['SF Pro Display']],
  ['Liberation Sans', ['Helvetica Neue', 'Helvetica', 'Arial']],
  ['Liberation Serif', ['Times New Roman', 'Times', 'serif']],
  ['Gelasio', ['Georgia', 'New York', 'ui-serif']],
  ['DejaVu Sans Mono', ['ui-monospace', 'SF Mono', 'Menlo', 'Monaco', 'Consolas', 'monospace', 'mono']],
  ['Anton', ['Impact', 'fantasy']],
  ['Jost', ['Futura']],
  ['Nunito Sans', ['Avenir', 'Avenir Next']],
  ['Barlow Condensed', ['Avenir Next Condensed']],
  ['Nunito', ['Arial Rounded MT Bold', 'SF Pro Rounded', 'ui-rounded']],
  ['Bodoni Moda', ['Didot', 'Bodoni 72']],
  ['Cinzel', ['Copperplate', 'Trajan Pro']],
  ['Caprasimo', ['Cooper Black']],
  ['Michroma', ['Eurostile']],
  ['Permanent Marker', ['Marker Felt', 'cursive']],
  ['Fira Sans', ['Trebuchet MS']],
  ['Noto Color Emoji', ['emoji', 'Apple Color Emoji']],
]

/**
 * The faces behind the CSS generic families, set in both engines (WebKit settings in the desktop
 * app, the DevTools font families in Chromium) so neither falls back to its own defaults.
 */
export const GENERIC_FAMILIES = {
  standard: 'Inter',
  sansSerif: 'Inter',
  serif: 'Liberation Serif',
  fixed: 'DejaVu Sans Mono',
  cursive: 'Permanent Marker',
  fantasy: 'Anton',
  pictograph: 'Noto Color Emoji',
}
