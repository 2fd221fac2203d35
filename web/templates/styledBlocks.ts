import type { Block } from '@/model/records'
import type { Background, Layer } from '@/model/types'
import { anim, fadeIn, fadeOut } from './animations'
import { gradientBackground, makeLayerTransition, tableBlock, type BlockCategoryId, type BlockLayerKit } from './blockFactories'
import {
  AURORA_TEXT_GRADIENT,
  CANDY_TEXT_GRADIENT,
  CHROME_TEXT_GRADIENT,
  CINEMA_WHITE,
  DELTA_GREEN,
  EDITORIAL_GREY,
  EDITORIAL_WHITE,
  GOLD_TEXT_GRADIENT,
  KICKER_GREY,
  LABEL_STEEL,
  LUXE_GOLD,
  MONO_FONT,
  OCEAN_TEXT_GRADIENT,
  SERIF_FONT,
} from './palette'

// The styled families: dark editorial looks with their own backgrounds, three variants each.

const styled = (
  id: string,
  name: string,
  category: BlockCategoryId,
  accent: string,
  tagline: string,
  background: Background,
  layers: (kit: BlockLayerKit) => Layer[],
): Block => tableBlock({ id, name, category, accent, tagline, background }, layers)

/** A near-black that lifts a little towards the top, so even an empty frame has some light in it. */
const nearBlack = (base: string, lift: string) => gradientBackground(180, lift, base)

const AURORA_ACCENT = '#7CFFCB'
const CHROME_ACCENT = '#C3C9D0'
const GOLD_ACCENT = '#E7C15A'

const serif = { fontFamily: SERIF_FONT, color: EDITORIAL_WHITE, textShadow: 'none' as const }
const kicker = (color: string) => ({ fontSize: 26, fontWeight: 500, letterSpacing: 12, textTransform: 'uppercase' as const, color, textShadow: 'none' as const })
const rule = (color: string, width: number, y: number, x = 0) => ({ width, height: 1, borderRadius: 0, x, y, fillColor: color, fillOpacity: 1 })
const ring = (size: number, color: string, borderWidth: number, y = 0) => ({
  shape: 'ellipse' as const, width: size, height: size, borderRadius: 9999, y, fillOpacity: 0, borderColor: color, borderWidth,
})

// ---------- title: gradient heroes, editorial serif, luxe gold

const titleBlocks = [
  styled('gradient-hero-a', 'Gradient hero · Centered', 'title', AURORA_ACCENT, 'Aurora headline, centred', gradientBackground(160, '#0B1020', '#050608'), ({ text, textLines }) => [
    text('kicker', 0, 160, { text: 'Introducing', ...kicker(LABEL_STEEL), y: -170, intro: fadeIn(20), outro: fadeOut(14) }),
    ...textLines('h', 8, 160, ['Build the', 'future'], { y: -20, lineGap: 150, lineDelay: 8 }, {
      fontSize: 150, fontWeight: 800, letterSpacing: -4, textShadow: 'glow', ...AURORA_TEXT_GRADIENT,
      granularity: 'word', staggerFrames: 6, intro: anim('slide-up', 20, 'spring'), outro: fadeOut(16),
    }),
    text('sub', 30, 160, {
      text: 'One app. Every workflow.', fontSize: 42, fontWeight: 500, color: '#CBD5E1', textShadow: 'none', y: 160,
      intro: anim('slide-up', 16, 'easeOut'), outro: fadeOut(14),
    }),
  ]),
  styled('gradient-hero-b', 'Gradient hero · Lower third', 'title', '#22D3EE', 'Aurora name over a bar', gradientBackground(200, '#050608', '#0B1418'), ({ text, shape }) => [
    shape('bar', 0, 160, {
      width: 10, height: 170, borderRadius: 5, x: -380, y: 560, fillColor: '#22D3EE', fillOpacity: 1,
      intro: anim('slide-up', 14, 'spring'), outro: fadeOut(12),
    }),
    text('h', 6, 160, {
      text: 'Aurora Studio', fontSize: 96, fontWeight: 800, letterSpacing: -2, align: 'left', textShadow: 'glow', x: -60, y: 528, ...AURORA_TEXT_GRADIENT,
      intro: anim('slide-left', 18, 'easeOut'), outro: fadeOut(14),
    }),
    text('sub', 16, 160, {
      text: 'Launching spring 2027', fontSize: 36, fontWeight: 500, letterSpacing: 1, color: LABEL_STEEL, textShadow: 'none', align: 'left', x: -150, y: 612,
      intro: anim('slide-left', 18, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  styled('gradient-hero-c', 'Gradient hero · Audacious', 'title', '#A78BFA', 'Oversized aurora letters', gradientBackground(170, '#0A1A1A', '#06060A'), ({ text, textLines, shape }) => [
    shape('glow', 0, 160, {
      shape: 'ellipse', width: 1000, height: 1000, borderRadius: 9999, y: -60, fillColor: '#A78BFA', fillOpacity: 0.1,
      intro: anim('scale-in', 40, 'easeOut'), outro: fadeOut(16),
    }),
    ...textLines('h', 0, 160, ['GO', 'BIG.'], { y: -60, lineGap: 280, lineDelay: 8 }, {
      fontSize: 330, fontWeight: 900, letterSpacing: -12, textShadow: 'glow', ...AURORA_TEXT_GRADIENT,
      granularity: 'letter', staggerFrames: 4, intro: anim('scale-in', 18, 'spring'), outro: fadeOut(16),
    }),
    text('sub', 34, 160, { text: 'No half measures', ...kicker(AURORA_ACCENT), fontSize: 30, y: 320, intro: fadeIn(20), outro: fadeOut(14) }),
  ]),
  styled('editorial-serif-a', 'Editorial serif · Centered', 'title', EDITORIAL_WHITE, 'Kicker, serif title, byline', nearBlack('#0A0A0B', '#151517'), ({ text, textLines }) => [
    text('kicker', 0, 160, { text: 'Essay', ...kicker(KICKER_GREY), y: -200, intro: fadeIn(20), outro: fadeOut(14) }),
    ...textLines('h', 10, 160, ['The art of', 'slowing down'], { y: -20, lineGap: 124, lineDelay: 8 }, {
      ...serif, fontSize: 120, fontWeight: 400, letterSpacing: -2, granularity: 'word', staggerFrames: 5, intro: anim('slide-up', 24, 'easeOut'), outro: fadeOut(16),
    }),
    text('by', 36, 160, { text: 'By Elena Marsh', ...serif, color: EDITORIAL_GREY, fontSize: 36, fontWeight: 400, y: 170, intro: fadeIn(24), outro: fadeOut(14) }),
  ]),
  styled('editorial-serif-b', 'Editorial serif · Lower third', 'title', EDITORIAL_WHITE, 'Serif title under a hairline', gradientBackground(180, '#111114', '#050506'), ({ text, shape }) => [
    shape('rule', 0, 160, { ...rule(EDITORIAL_WHITE, 760, 470), fillOpacity: 0.5, intro: anim('slide-right', 24, 'easeOut'), outro: fadeOut(12) }),
    text('h', 8, 160, {
      text: 'Notes on craft', ...serif, fontSize: 92, fontWeight: 400, letterSpacing: -1, align: 'left', x: -110, y: 550,
      intro: anim('slide-up', 20, 'easeOut'), outro: fadeOut(14),
    }),
    text('sub', 22, 160, {
      text: 'Episode 04 \u2014 The long cut', fontSize: 32, fontWeight: 400, color: EDITORIAL_GREY, textShadow: 'none', align: 'left', x: -150, y: 630,
      intro: fadeIn(20), outro: fadeOut(12),
    }),
  ]),
  styled('editorial-serif-c', 'Editorial serif · Masthead', 'title', EDITORIAL_WHITE, 'Magazine masthead and headline', nearBlack('#0A0A0C', '#141419'), ({ text, textLines, shape }) => [
    shape('rule-top', 0, 160, { ...rule(EDITORIAL_WHITE, 900, -720), fillOpacity: 0.6, intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(12) }),
    text('masthead', 4, 160, {
      text: 'THE MERIDIAN', ...serif, fontSize: 108, fontWeight: 600, letterSpacing: 4, y: -630,
      intro: fadeIn(30), outro: fadeOut(14),
    }),
    shape('rule-bottom', 0, 160, { ...rule(EDITORIAL_WHITE, 900, -540), fillOpacity: 0.6, intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(12) }),
    text('issue', 14, 160, { text: 'Vol. 12 \u00B7 Winter edition', ...kicker(KICKER_GREY), fontSize: 24, y: -496, intro: fadeIn(20), outro: fadeOut(12) }),
    ...textLines('h', 24, 160, ['Where the', 'light goes'], { y: 60, lineGap: 150, lineDelay: 10 }, {
      ...serif, fontSize: 150, fontWeight: 400, letterSpacing: -3, granularity: 'word', staggerFrames: 6, intro: anim('rotate-3d-up', 26, 'easeOut'), outro: fadeOut(16),
    }),
  ]),
  styled('luxe-gold-a', 'Luxe gold · Rule above', 'title', LUXE_GOLD, 'Gold rule over a serif name', nearBlack('#0D0A06', '#1A140B'), ({ text, shape }) => [
    shape('rule', 0, 160, { ...rule(LUXE_GOLD, 180, -140), height: 2, intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(12) }),
    text('h', 10, 160, {
      text: 'Maison Dor\u00E9', fontFamily: SERIF_FONT, fontSize: 130, fontWeight: 500, letterSpacing: -1, textShadow: 'lifted', y: -20, ...GOLD_TEXT_GRADIENT,
      intro: anim('scale-in', 30, 'easeOut'), outro: fadeOut(16),
    }),
    text('sub', 30, 160, { text: 'Paris \u00B7 since 1924', ...kicker(LUXE_GOLD), y: 100, intro: fadeIn(24), outro: fadeOut(14) }),
  ]),
  styled('luxe-gold-b', 'Luxe gold · Framed label', 'title', LUXE_GOLD, 'Serif title in a gold frame', gradientBackground(165, '#1A1208', '#070605'), ({ text, shape }) => [
    shape('frame', 0, 160, {
      width: 780, height: 400, borderRadius: 0, fillColor: LUXE_GOLD, fillOpacity: 0.04, borderColor: LUXE_GOLD, borderWidth: 2,
      intro: anim('scale-in', 26, 'easeOut'), outro: fadeOut(14),
    }),
    shape('inner', 8, 160, {
      width: 740, height: 360, borderRadius: 0, fillOpacity: 0, borderColor: '#C9A24B66', borderWidth: 1,
      intro: anim('scale-in', 26, 'easeOut'), outro: fadeOut(14),
    }),
    text('h', 16, 160, {
      text: 'R\u00E9serve', fontFamily: SERIF_FONT, fontSize: 132, fontWeight: 500, textShadow: 'none', y: -30, ...GOLD_TEXT_GRADIENT,
      granularity: 'letter', staggerFrames: 3, intro: fadeIn(24), outro: fadeOut(16),
    }),
    text('label', 40, 160, { text: 'Limited collection', ...kicker(LUXE_GOLD), fontSize: 24, y: 100, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
  styled('luxe-gold-c', 'Luxe gold · Full rule', 'title', LUXE_GOLD, 'Spaced gold name on a full rule', nearBlack('#0B0A08', '#17140E'), ({ text, shape }) => [
    text('h', 0, 160, {
      text: 'AURUM', fontFamily: SERIF_FONT, fontSize: 210, fontWeight: 500, letterSpacing: 18, textShadow: 'lifted', y: -150, ...GOLD_TEXT_GRADIENT,
      granularity: 'letter', staggerFrames: 4, intro: anim('slide-up', 22, 'easeOut'), outro: fadeOut(16),
    }),
    shape('rule', 12, 160, { ...rule(LUXE_GOLD, 1080, -10), intro: anim('slide-right', 30, 'easeOut'), outro: fadeOut(14) }),
    text('sub', 34, 160, {
      text: 'The gold standard', fontFamily: SERIF_FONT, fontSize: 52, fontWeight: 400, color: '#E8D9B0', textShadow: 'none', y: 90,
      intro: anim('slide-up', 18, 'easeOut'), outro: fadeOut(14),
    }),
  ]),
]

// ---------- reveal: pull quotes

const revealBlocks = [
  styled('quote-mark-a', 'Pull quote · Centered', 'reveal', EDITORIAL_WHITE, 'Serif quote, word by word', nearBlack('#08080A', '#131318'), ({ text, textLines, shape }) => [
    ...textLines('quote', 0, 160, ['\u201CSimplicity is the', 'ultimate sophistication.\u201D'], { y: -40, lineGap: 90, lineDelay: 10 }, {
      ...serif, fontSize: 78, fontWeight: 400, granularity: 'word', staggerFrames: 4, intro: anim('fade', 20, 'easeOut'), outro: fadeOut(16),
    }),
    shape('rule', 30, 160, { ...rule(EDITORIAL_GREY, 60, 110), intro: anim('scale-in', 16, 'easeOut'), outro: fadeOut(12) }),
    text('by', 40, 160, { text: 'Leonardo da Vinci', ...kicker(KICKER_GREY), fontSize: 26, y: 160, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
  styled('quote-mark-b', 'Pull quote · Mark above', 'reveal', EDITORIAL_WHITE, 'Large quote mark, then the words', gradientBackground(160, '#141416', '#060607'), ({ text, textLines, shape }) => [
    text('mark', 0, 160, {
      text: '\u201C', ...serif, fontSize: 340, fontWeight: 400, textOpacity: 0.55, y: -300,
      intro: anim('scale-in', 20, 'spring'), outro: fadeOut(14),
    }),
    ...textLines('quote', 12, 160, ['Make something', 'people want.'], { y: -30, lineGap: 106, lineDelay: 8 }, {
      ...serif, fontSize: 100, fontWeight: 400, letterSpacing: -1, granularity: 'word', staggerFrames: 5, intro: anim('slide-up', 20, 'easeOut'), outro: fadeOut(16),
    }),
    shape('rule', 36, 160, { ...rule(EDITORIAL_WHITE, 80, 140), fillOpacity: 0.6, intro: anim('scale-in', 16, 'easeOut'), outro: fadeOut(12) }),
    text('by', 40, 160, { text: 'Paul G.', ...kicker(KICKER_GREY), y: 190, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
  styled('quote-mark-c', 'Pull quote · Candy mark', 'reveal', '#FF7AC6', 'Candy quote mark over a serif line', nearBlack('#0A0A0C', '#141419'), ({ text, textLines }) => [
    text('mark', 0, 160, {
      text: '\u201C', fontFamily: SERIF_FONT, fontSize: 380, fontWeight: 600, textShadow: 'glow', y: -320, ...CANDY_TEXT_GRADIENT,
      intro: anim('scale-in', 20, 'spring'), outro: fadeOut(14),
    }),
    ...textLines('quote', 14, 160, ['Ship early,', 'ship often.'], { y: -20, lineGap: 114, lineDelay: 8 }, {
      ...serif, fontSize: 110, fontWeight: 400, letterSpacing: -2, granularity: 'word', staggerFrames: 6, intro: anim('rotate-3d-up', 22, 'easeOut'), outro: fadeOut(16),
    }),
    text('by', 40, 160, { text: '\u2014 Every great team', ...serif, color: KICKER_GREY, fontSize: 36, y: 170, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
]

// ---------- logo: chrome wordmarks, monogram rings

const glint = (shape: BlockLayerKit['shape'], part: string, from: number, to: number, x: number, width: number, range: [number, number]) =>
  shape(part, from, to, {
    width, height: 900, x, rotation: 20, borderRadius: width / 2, fillColor: '#FFFFFF', fillOpacity: 0.2,
    transitions: [makeLayerTransition('translateX', from, to, range[0], range[1])],
    intro: fadeIn(5), outro: fadeOut(6),
  })

const logoBlocks = [
  styled('chrome-wm-a', 'Chrome wordmark · Tagline', 'logo', CHROME_ACCENT, 'Chrome name over a tagline', gradientBackground(160, '#14161A', '#050607'), ({ text, shape }) => [
    text('wm', 0, 160, {
      text: 'TITAN', fontSize: 200, fontWeight: 900, letterSpacing: 10, textShadow: 'lifted', y: -40, ...CHROME_TEXT_GRADIENT,
      intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(16),
    }),
    glint(shape, 'glint', 0, 34, -300, 120, [-1400, 1400]),
    text('tag', 26, 160, {
      text: 'Engineered to last', fontSize: 40, fontWeight: 500, letterSpacing: 4, color: CHROME_ACCENT, textShadow: 'none', y: 110,
      intro: anim('slide-up', 18, 'easeOut'), outro: fadeOut(14),
    }),
  ]),
  styled('chrome-wm-b', 'Chrome wordmark · Oversized', 'logo', CHROME_ACCENT, 'Giant chrome letters rise', nearBlack('#060606', '#111113'), ({ text, shape }) => [
    text('wm', 0, 160, {
      text: 'FORGE', fontSize: 240, fontWeight: 900, letterSpacing: -8, textShadow: 'lifted', rotateZ: -6, ...CHROME_TEXT_GRADIENT,
      granularity: 'letter', staggerFrames: 4, intro: anim('slide-up', 20, 'spring'), outro: fadeOut(16),
    }),
    glint(shape, 'glint', 30, 52, 0, 90, [-520, 520]),
  ]),
  styled('chrome-wm-c', 'Chrome wordmark · Rule', 'logo', CHROME_ACCENT, 'Wide chrome name between rules', gradientBackground(190, '#101215', '#040405'), ({ text, shape }) => [
    shape('rule-top', 0, 160, { ...rule(CHROME_ACCENT, 620, -130), fillOpacity: 0.7, intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(12) }),
    text('wm', 8, 160, {
      text: 'APEX', fontSize: 210, fontWeight: 800, letterSpacing: 36, textShadow: 'lifted', ...CHROME_TEXT_GRADIENT,
      granularity: 'letter', staggerFrames: 5, intro: fadeIn(20), outro: fadeOut(16),
    }),
    shape('rule-bottom', 0, 160, { ...rule(CHROME_ACCENT, 620, 130), fillOpacity: 0.7, intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(12) }),
    text('sub', 30, 160, { text: 'Motors', ...kicker(CHROME_ACCENT), fontSize: 30, letterSpacing: 24, y: 190, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
  styled('monogram-ring-a', 'Monogram ring · Double', 'logo', LUXE_GOLD, 'Monogram inside two gold rings', nearBlack('#0D0A06', '#1A140B'), ({ text, shape }) => [
    shape('outer', 0, 160, { ...ring(400, LUXE_GOLD, 2, -60), intro: anim('scale-in', 26, 'easeOut'), outro: fadeOut(14) }),
    shape('inner', 8, 160, { ...ring(350, '#C9A24B88', 1, -60), intro: anim('scale-in', 26, 'easeOut'), outro: fadeOut(14) }),
    text('glyph', 14, 160, {
      text: 'M', fontFamily: SERIF_FONT, fontSize: 200, fontWeight: 500, textShadow: 'none', y: -60, ...GOLD_TEXT_GRADIENT,
      intro: anim('scale-in', 22, 'spring'), outro: fadeOut(14),
    }),
    text('name', 34, 160, { text: 'Maison', ...kicker(LUXE_GOLD), fontSize: 32, letterSpacing: 18, y: 220, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
  styled('monogram-ring-b', 'Monogram ring · Wordmark', 'logo', LUXE_GOLD, 'Small ring over a serif wordmark', gradientBackground(155, '#17110A', '#060504'), ({ text, shape }) => [
    shape('ring', 0, 160, { ...ring(240, LUXE_GOLD, 2, -230), intro: anim('scale-in', 22, 'spring'), outro: fadeOut(14) }),
    text('glyph', 8, 160, {
      text: 'L', fontFamily: SERIF_FONT, fontSize: 130, fontWeight: 500, textShadow: 'none', y: -230, ...GOLD_TEXT_GRADIENT,
      intro: anim('scale-in', 18, 'easeOut'), outro: fadeOut(14),
    }),
    text('wm', 20, 160, {
      text: 'Lumi\u00E8re', fontFamily: SERIF_FONT, fontSize: 124, fontWeight: 400, textShadow: 'none', y: 20, ...GOLD_TEXT_GRADIENT,
      intro: anim('slide-up', 22, 'easeOut'), outro: fadeOut(16),
    }),
    shape('rule', 36, 160, { ...rule(LUXE_GOLD, 120, 120), intro: anim('scale-in', 16, 'easeOut'), outro: fadeOut(12) }),
    text('sub', 40, 160, { text: 'Haute parfumerie', ...kicker(LUXE_GOLD), fontSize: 24, y: 170, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
  styled('monogram-ring-c', 'Monogram ring · Wide', 'logo', GOLD_ACCENT, 'Name inside a wide gold oval', nearBlack('#0B0A08', '#17140E'), ({ text, shape }) => [
    shape('oval', 0, 160, {
      shape: 'ellipse', width: 900, height: 380, borderRadius: 9999, fillColor: LUXE_GOLD, fillOpacity: 0.05, borderColor: LUXE_GOLD, borderWidth: 2,
      intro: anim('scale-in', 28, 'easeOut'), outro: fadeOut(14),
    }),
    text('wm', 12, 160, {
      text: '\u00C9clat & Co', fontFamily: SERIF_FONT, fontSize: 104, fontWeight: 500, letterSpacing: 4, textShadow: 'none', y: -20, ...GOLD_TEXT_GRADIENT,
      granularity: 'word', staggerFrames: 6, intro: fadeIn(24), outro: fadeOut(16),
    }),
    text('sub', 34, 160, { text: 'Est. 1998', ...kicker(LUXE_GOLD), fontSize: 24, y: 90, intro: fadeIn(20), outro: fadeOut(12) }),
  ]),
]

// ---------- ui: feature pills

const PILL = { borderRadius: 9999, fillColor: '#FFFFFF', fillOpacity: 0.07, borderColor: '#FFFFFF', borderWidth: 1 }
const AURORA_EDGES = ['#7CFFCB', '#22D3EE', '#A78BFA']

const uiBlocks = [
  styled('feature-pills-a', 'Feature pills · Ascending', 'ui', '#E5E7EB', 'Pills stack upward, widest last', gradientBackground(160, '#0E1014', '#050506'), ({ text, shape }) => [
    text('h', 0, 160, {
      text: 'Why teams switch', fontSize: 76, fontWeight: 700, letterSpacing: -2, y: -380,
      intro: anim('slide-up', 18, 'easeOut'), outro: fadeOut(14),
    }),
    ...['Private by design', 'Works offline', 'Exports in seconds'].flatMap((label, k) => [
      shape(`pill${k}`, 12 + 12 * k, 160, { ...PILL, width: 520 + 110 * k, height: 120, y: 260 - 180 * k, intro: anim('slide-up', 16, 'spring'), outro: fadeOut(12) }),
      text(`label${k}`, 16 + 12 * k, 160, {
        text: label, fontSize: 42, fontWeight: 600, color: '#F4F4F5', textShadow: 'none', y: 260 - 180 * k,
        intro: fadeIn(12), outro: fadeOut(12),
      }),
    ]),
  ]),
  styled('feature-pills-b', 'Feature pills · Aurora edge', 'ui', '#22D3EE', 'Pills with aurora borders', nearBlack('#08080A', '#131318'), ({ text, shape }) =>
    ['Realtime sync', 'Smart camera', 'Studio export'].flatMap((label, k) => [
      shape(`pill${k}`, 14 * k, 160, {
        ...PILL, width: 760, height: 140, y: -200 + 200 * k, fillOpacity: 0.04, borderColor: AURORA_EDGES[k], borderWidth: 2,
        intro: anim('slide-right', 18, 'easeOut'), outro: fadeOut(12),
      }),
      text(`label${k}`, 14 * k + 6, 160, {
        text: label, fontSize: 54, fontWeight: 700, letterSpacing: -1, textShadow: 'none', y: -200 + 200 * k, ...AURORA_TEXT_GRADIENT,
        intro: anim('slide-right', 18, 'easeOut'), outro: fadeOut(12),
      }),
    ]),
  ),
  styled('feature-pills-c', 'Feature pills · Numbered', 'ui', '#E5E7EB', 'Numbered pills, one per step', nearBlack('#0A0A0B', '#151517'), ({ text, shape }) =>
    ['Record', 'Frame', 'Publish'].flatMap((label, k) => {
      const y = -240 + 240 * k
      return [
        shape(`badge${k}`, 12 * k, 160, {
          shape: 'ellipse', width: 120, height: 120, borderRadius: 9999, x: -330, y, fillColor: '#FFFFFF', fillOpacity: 0.12,
          intro: anim('scale-in', 14, 'spring'), outro: fadeOut(12),
        }),
        text(`n${k}`, 12 * k + 4, 160, {
          text: `0${k + 1}`, fontFamily: MONO_FONT, fontSize: 40, fontWeight: 600, color: '#F4F4F5', textShadow: 'none', x: -330, y,
          intro: fadeIn(10), outro: fadeOut(12),
        }),
        shape(`pill${k}`, 12 * k + 6, 160, { ...PILL, width: 600, height: 120, x: 80, y, intro: anim('slide-left', 16, 'easeOut'), outro: fadeOut(12) }),
        text(`label${k}`, 12 * k + 10, 160, {
          text: label, fontSize: 48, fontWeight: 600, color: '#F4F4F5', textShadow: 'none', x: 80, y,
          intro: anim('slide-left', 16, 'easeOut'), outro: fadeOut(12),
        }),
      ]
    }),
  ),
]

// ---------- stats: glass metrics, KPI grids

const GLASS_CARD = { borderRadius: 8, fillColor: '#FFFFFF', fillOpacity: 0.06, borderColor: '#FFFFFF', borderWidth: 1 }
const kpiNumber = (gradient: boolean) =>
  gradient ? { ...AURORA_TEXT_GRADIENT, textShadow: 'glow' as const } : { color: '#F4F4F5', textShadow: 'none' as const }

const statsBlocks = [
  styled('glass-metric-a', 'Glass metric · Centered', 'stats', '#7DD3FC', 'Centered card', gradientBackground(155, '#0B1826', '#0A0A14'), ({ text, shape }) => [
    shape('card', 0, 160, { ...GLASS_CARD, width: 760, height: 620, intro: anim('scale-in', 18, 'spring') }),
    text('kicker', 10, 160, {
      text: 'MONTHLY REVENUE', fontSize: 28, letterSpacing: 8, textTransform: 'uppercase', color: LABEL_STEEL, align: 'left', x: -270, y: -180,
    }),
    text('n', 16, 160, {
      text: '$1.4M', fontSize: 230, fontWeight: 800, letterSpacing: -6, textShadow: 'glow', ...OCEAN_TEXT_GRADIENT,
      counter: { from: 0, to: 1.4, durationInFrames: 80, delayFrames: 16, decimals: 1, prefix: '$', suffix: 'M' },
    }),
    text('delta', 40, 160, { text: '\u25B2 +38% vs last month', fontSize: 34, color: DELTA_GREEN, y: 170, intro: anim('slide-up', 14, 'easeOut') }),
  ]),
  styled('glass-metric-b', 'Glass metric · Lower', 'stats', '#7DD3FC', 'Wide card in the lower third', gradientBackground(170, '#0A1420', '#060609'), ({ text, shape }) => [
    shape('card', 0, 160, { ...GLASS_CARD, width: 920, height: 380, y: 520, intro: anim('slide-up', 18, 'spring'), outro: fadeOut(14) }),
    text('kicker', 10, 160, { text: 'Weekly active', ...kicker(LABEL_STEEL), fontSize: 26, letterSpacing: 8, y: 400, intro: fadeIn(14), outro: fadeOut(12) }),
    text('n', 16, 160, {
      text: '0', fontSize: 170, fontWeight: 800, letterSpacing: -4, textShadow: 'glow', y: 520, ...OCEAN_TEXT_GRADIENT,
      counter: { from: 0, to: 312, durationInFrames: 80, delayFrames: 6, suffix: 'K', easing: 'easeOut' },
      intro: fadeIn(10), outro: fadeOut(14),
    }),
    text('delta', 40, 160, {
      text: '\u25B2 +12% week over week', fontSize: 32, fontWeight: 500, color: DELTA_GREEN, textShadow: 'none', y: 640,
      intro: anim('slide-up', 14, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  styled('glass-metric-c', 'Glass metric · Delta pill', 'stats', DELTA_GREEN, 'Metric card with a delta pill', gradientBackground(160, '#0B1A1E', '#050709'), ({ text, shape }) => [
    shape('card', 0, 160, { ...GLASS_CARD, width: 780, height: 560, intro: anim('scale-in', 18, 'spring'), outro: fadeOut(14) }),
    text('kicker', 10, 160, { text: 'Uptime', ...kicker(LABEL_STEEL), fontSize: 28, letterSpacing: 10, y: -170, intro: fadeIn(14), outro: fadeOut(12) }),
    text('n', 14, 160, {
      text: '0', fontSize: 190, fontWeight: 800, letterSpacing: -6, textShadow: 'glow', y: -20, ...OCEAN_TEXT_GRADIENT,
      counter: { from: 90, to: 99.98, durationInFrames: 80, delayFrames: 4, decimals: 2, suffix: '%', easing: 'easeOut' },
      intro: fadeIn(10), outro: fadeOut(14),
    }),
    shape('pill', 34, 160, {
      width: 300, height: 76, borderRadius: 9999, y: 150, fillColor: DELTA_GREEN, fillOpacity: 0.16, borderColor: DELTA_GREEN, borderWidth: 1,
      intro: anim('scale-in', 14, 'spring'), outro: fadeOut(12),
    }),
    text('delta', 40, 160, {
      text: '\u25B2 0.4 pts', fontSize: 32, fontWeight: 600, color: DELTA_GREEN, textShadow: 'none', y: 150,
      intro: fadeIn(10), outro: fadeOut(12),
    }),
  ]),
  styled('kpi-grid-a', 'KPI grid · Stacked', 'stats', AURORA_ACCENT, 'Three counters stacked', nearBlack('#08080A', '#131318'), ({ text }) =>
    [
      { to: 2.4, decimals: 1, suffix: 'M', label: 'Views', gradient: true },
      { to: 87, decimals: 0, suffix: '%', label: 'Completion', gradient: false },
      { to: 14, decimals: 0, suffix: 'x', label: 'Return on spend', gradient: true },
    ].flatMap(({ to, decimals, suffix, label, gradient }, k) => {
      const y = -440 + 420 * k
      return [
        text(`n${k}`, 10 * k, 160, {
          text: '0', fontSize: 180, fontWeight: 800, letterSpacing: -5, y, ...kpiNumber(gradient),
          counter: { from: 0, to, durationInFrames: 70, decimals, suffix, easing: 'easeOut' },
          intro: anim('slide-up', 16, 'spring'), outro: fadeOut(14),
        }),
        text(`label${k}`, 10 * k + 12, 160, { text: label, ...kicker(LABEL_STEEL), fontSize: 28, letterSpacing: 8, y: y + 120, intro: fadeIn(14), outro: fadeOut(12) }),
      ]
    }),
  ),
  styled('kpi-grid-b', 'KPI grid · Rule dividers', 'stats', '#22D3EE', 'Counters and labels between hairlines', gradientBackground(160, '#0C0F14', '#050506'), ({ text, shape }) => [
    ...[-300, 0, 300, 600].map((y, k) =>
      shape(`rule${k}`, 4 * k, 160, { ...rule('#FFFFFF', 860, y - 150), fillOpacity: 0.22, intro: anim('slide-right', 20, 'easeOut'), outro: fadeOut(12) }),
    ),
    ...[
      { to: 640, suffix: 'K', label: 'Signups', gradient: true },
      { to: 38, suffix: '%', label: 'Retention', gradient: true },
      { to: 9, suffix: ' days', label: 'To launch', gradient: false },
    ].flatMap(({ to, suffix, label, gradient }, k) => {
      const y = -300 + 300 * k
      return [
        text(`n${k}`, 10 + 10 * k, 160, {
          text: '0', fontSize: 130, fontWeight: 800, letterSpacing: -4, x: -170, y, ...kpiNumber(gradient),
          counter: { from: 0, to, durationInFrames: 70, suffix, easing: 'easeOut' },
          intro: anim('slide-right', 16, 'easeOut'), outro: fadeOut(14),
        }),
        text(`label${k}`, 20 + 10 * k, 160, {
          text: label, ...kicker(LABEL_STEEL), fontSize: 28, letterSpacing: 6, x: 270, y,
          intro: anim('slide-left', 16, 'easeOut'), outro: fadeOut(12),
        }),
      ]
    }),
  ]),
  styled('kpi-grid-c', 'KPI grid · Numbered', 'stats', '#A78BFA', 'Indexed counters, one per row', nearBlack('#0A0A0C', '#141419'), ({ text, shape }) =>
    [
      { to: 120, suffix: '+', label: 'Integrations', gradient: true },
      { to: 4.8, decimals: 1, suffix: '/5', label: 'Average rating', gradient: false },
      { to: 30, suffix: 's', label: 'Setup time', gradient: true },
    ].flatMap(({ to, decimals = 0, suffix, label, gradient }, k) => {
      const y = -380 + 380 * k
      return [
        text(`index${k}`, 12 * k, 160, {
          text: `0${k + 1}`, fontFamily: MONO_FONT, fontSize: 30, fontWeight: 600, color: '#A78BFA', textShadow: 'none', y: y - 130,
          intro: fadeIn(12), outro: fadeOut(12),
        }),
        shape(`tick${k}`, 12 * k, 160, { ...rule('#A78BFA', 40, y - 100), height: 2, intro: anim('scale-in', 12, 'easeOut'), outro: fadeOut(12) }),
        text(`n${k}`, 12 * k + 6, 160, {
          text: '0', fontSize: 150, fontWeight: 800, letterSpacing: -4, y, ...kpiNumber(gradient),
          counter: { from: 0, to, durationInFrames: 70, decimals, suffix, easing: 'easeOut' },
          intro: anim('scale-in', 14, 'spring'), outro: fadeOut(14),
        }),
        text(`label${k}`, 12 * k + 16, 160, { text: label, ...kicker(LABEL_STEEL), fontSize: 26, letterSpacing: 6, y: y + 100, intro: fadeIn(14), outro: fadeOut(12) }),
      ]
    }),
  ),
]

// ---------- cta: end CTAs

const ctaBlocks = [
  styled('end-cta-a', 'End CTA · Candy', 'cta', '#FF7AC6', 'Candy headline, white button', nearBlack('#0A0A0C', '#141419'), ({ text, shape }) => [
    text('h', 0, 160, {
      text: 'Try it free', fontSize: 156, fontWeight: 900, letterSpacing: -5, textShadow: 'glow', y: -110, ...CANDY_TEXT_GRADIENT,
      intro: anim('scale-in', 20, 'spring'), outro: fadeOut(16),
    }),
    shape('button', 18, 160, {
      width: 540, height: 130, borderRadius: 9999, y: 110, fillColor: '#FFFFFF', fillOpacity: 1,
      intro: anim('slide-up', 16, 'spring'), outro: anim('scale-out', 12, 'easeIn'),
    }),
    text('label', 24, 160, {
      text: 'Get the app \u2192', fontSize: 48, fontWeight: 700, color: '#0A0A0C', textShadow: 'none', y: 110,
      intro: fadeIn(10), outro: fadeOut(10),
    }),
    text('note', 40, 160, { text: 'Available on Linux', fontSize: 30, fontWeight: 500, color: KICKER_GREY, textShadow: 'none', y: 240, intro: fadeIn(18), outro: fadeOut(12) }),
  ]),
  styled('end-cta-b', 'End CTA · Aurora', 'cta', AURORA_ACCENT, 'Aurora headline, glowing outline', gradientBackground(160, '#071A17', '#050608'), ({ text, textLines, shape }) => [
    ...textLines('h', 0, 160, ['Start', 'creating'], { y: -150, lineGap: 148, lineDelay: 8 }, {
      fontSize: 150, fontWeight: 800, letterSpacing: -4, textShadow: 'glow', ...AURORA_TEXT_GRADIENT,
      granularity: 'word', staggerFrames: 8, intro: anim('slide-up', 20, 'spring'), outro: fadeOut(16),
    }),
    shape('button', 24, 160, {
      width: 560, height: 130, borderRadius: 9999, y: 160, fillColor: '#22D3EE', fillOpacity: 0.1, borderColor: '#22D3EE', borderWidth: 2,
      intro: anim('scale-in', 16, 'spring'), outro: fadeOut(12),
    }),
    text('label', 30, 160, { text: 'Link in bio', fontSize: 48, fontWeight: 700, color: AURORA_ACCENT, textShadow: 'none', y: 160, intro: fadeIn(10), outro: fadeOut(10) }),
  ]),
  styled('end-cta-c', 'End CTA · Outline chrome', 'cta', CHROME_ACCENT, 'Chrome headline, outline button', nearBlack('#060606', '#111113'), ({ text, shape }) => [
    text('kicker', 0, 160, { text: 'Now in beta', ...kicker(KICKER_GREY), y: -250, intro: fadeIn(18), outro: fadeOut(12) }),
    text('h', 6, 160, {
      text: 'Join the\nwaitlist', fontSize: 150, fontWeight: 800, letterSpacing: -4, lineHeight: 0.98, textShadow: 'lifted', y: -80, ...CHROME_TEXT_GRADIENT,
      intro: anim('rotate-3d-up', 24, 'easeOut'), outro: fadeOut(16),
    }),
    shape('button', 24, 160, {
      width: 520, height: 124, borderRadius: 9999, y: 170, fillOpacity: 0, borderColor: CHROME_ACCENT, borderWidth: 2,
      intro: anim('scale-in', 16, 'spring'), outro: fadeOut(12),
    }),
    text('label', 30, 160, { text: 'Sign up today', fontSize: 44, fontWeight: 600, color: '#E5E7EB', textShadow: 'none', y: 170, intro: fadeIn(10), outro: fadeOut(10) }),
  ]),
]

// ---------- accent: cinematic frames

const accentBlocks = [
  styled('cine-frame-a', 'Cinematic · Two rules', 'accent', CINEMA_WHITE, 'Spaced caption between hairlines', nearBlack('#060606', '#111113'), ({ text, shape }) => [
    shape('rule-top', 0, 160, { ...rule(CINEMA_WHITE, 600, -80), intro: anim('slide-right', 30, 'easeOut'), outro: fadeOut(14) }),
    text('caption', 16, 160, {
      text: 'Chapter II', fontSize: 40, fontWeight: 300, letterSpacing: 22, textTransform: 'uppercase', color: CINEMA_WHITE, textShadow: 'none',
      intro: fadeIn(36), outro: fadeOut(18),
    }),
    shape('rule-bottom', 0, 160, { ...rule(CINEMA_WHITE, 600, 80), intro: anim('slide-left', 30, 'easeOut'), outro: fadeOut(14) }),
  ]),
  styled('cine-frame-b', 'Cinematic · Letterbox', 'accent', CINEMA_WHITE, 'Letterbox bars, serif caption', gradientBackground(180, '#121214', '#050505'), ({ text, shape }) => [
    shape('top', 0, 160, { width: 1080, height: 340, borderRadius: 0, y: -790, fillColor: '#000000', fillOpacity: 1, intro: anim('slide-down', 26, 'easeOut'), outro: fadeOut(14) }),
    shape('bottom', 0, 160, { width: 1080, height: 340, borderRadius: 0, y: 790, fillColor: '#000000', fillOpacity: 1, intro: anim('slide-up', 26, 'easeOut'), outro: fadeOut(14) }),
    shape('edge-top', 10, 160, { ...rule(CINEMA_WHITE, 1080, -620), fillOpacity: 0.35, intro: fadeIn(24), outro: fadeOut(14) }),
    shape('edge-bottom', 10, 160, { ...rule(CINEMA_WHITE, 1080, 620), fillOpacity: 0.35, intro: fadeIn(24), outro: fadeOut(14) }),
    text('caption', 24, 160, {
      text: 'Once, in the north', fontFamily: SERIF_FONT, fontSize: 72, fontWeight: 400, color: CINEMA_WHITE, textShadow: 'none', y: -20,
      intro: fadeIn(40), outro: fadeOut(18),
    }),
    text('sub', 40, 160, {
      text: 'A short film', fontSize: 24, fontWeight: 400, letterSpacing: 14, textTransform: 'uppercase', color: KICKER_GREY, textShadow: 'none', y: 70,
      intro: fadeIn(30), outro: fadeOut(14),
    }),
  ]),
  styled('cine-frame-c', 'Cinematic · Numeral', 'accent', CINEMA_WHITE, 'Serif numeral over a title', nearBlack('#08080A', '#131318'), ({ text, shape }) => [
    text('numeral', 0, 160, {
      text: 'III', fontFamily: SERIF_FONT, fontSize: 300, fontWeight: 400, letterSpacing: 10, color: CINEMA_WHITE, textShadow: 'none', y: -110,
      intro: anim('scale-in', 40, 'easeOut'), outro: fadeOut(18),
    }),
    shape('rule', 20, 160, { ...rule(CINEMA_WHITE, 240, 80), intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(14) }),
    text('title', 32, 160, {
      text: 'The Return', fontFamily: SERIF_FONT, fontSize: 64, fontWeight: 400, letterSpacing: 2, color: CINEMA_WHITE, textShadow: 'none', y: 160,
      intro: anim('slide-up', 24, 'easeOut'), outro: fadeOut(16),
    }),
  ]),
]

// ---------- transition: light sweeps

const sweepBar = (shape: BlockLayerKit['shape'], part: string, end: number, fields: { width: number; x?: number; color?: string; opacity: number; rotation?: number; range: [number, number]; from?: number }) =>
  shape(part, fields.from ?? 0, end, {
    width: fields.width, height: 2600, x: fields.x ?? 0, rotation: fields.rotation ?? 18, borderRadius: fields.width / 2,
    fillColor: fields.color ?? '#FFFFFF', fillOpacity: fields.opacity,
    transitions: [makeLayerTransition('translateX', fields.from ?? 0, end, fields.range[0], fields.range[1])],
    intro: anim('slide-right', 6, 'easeOut'), outro: fadeOut(8),
  })

const transitionBlocks = [
  styled('sweep-a', 'Light sweep · Soft bar', 'transition', '#FFFFFF', 'One wide, soft bar of light', gradientBackground(160, '#0E0E10', '#060606'), ({ shape }) => [
    sweepBar(shape, 'halo', 34, { width: 720, opacity: 0.1, range: [-1400, 1400] }),
    sweepBar(shape, 'core', 34, { width: 240, opacity: 0.2, range: [-1400, 1400] }),
  ]),
  styled('sweep-b', 'Light sweep · Aurora', 'transition', AURORA_ACCENT, 'Three aurora bands pass across', gradientBackground(150, '#07141A', '#050508'), ({ shape }) =>
    AURORA_EDGES.map((color, k) => sweepBar(shape, `band${k}`, 30, { width: 260, x: -240 + 240 * k, color, opacity: 0.28, range: [-1300 + 100 * k, 1300 + 100 * k] })),
  ),
  styled('sweep-c', 'Light sweep · Twin blades', 'transition', '#FFFFFF', 'Two thin blades cross the frame', gradientBackground(200, '#0A0A0B', '#121216'), ({ shape }) => [
    sweepBar(shape, 'blade-a', 34, { width: 80, x: -140, rotation: -24, opacity: 0.4, range: [-1400, 1400] }),
    sweepBar(shape, 'blade-b', 34, { width: 40, x: 120, rotation: -24, opacity: 0.3, range: [-1200, 1400], from: 4 }),
  ]),
]

/** The styled block families, by category. */
export const STYLED_BLOCKS: readonly Block[] = [
  ...titleBlocks,
  ...revealBlocks,
  ...logoBlocks,
  ...uiBlocks,
  ...statsBlocks,
  ...ctaBlocks,
  ...accentBlocks,
  ...transitionBlocks,
]
