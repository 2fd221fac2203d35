import type { Block } from '@/model/records'
import type { Layer } from '@/model/types'
import { MONO_FONT, SERIF_FONT, AURORA_TEXT_GRADIENT, CANDY_TEXT_GRADIENT, CHROME_TEXT_GRADIENT, GOLD_TEXT_GRADIENT, OCEAN_TEXT_GRADIENT, CORE_PALETTE as C, DELTA_GREEN } from './palette'
import { anim, fadeIn, fadeOut } from './animations'
import { makeLayerTransition, tableBlock, type BlockCategoryId, type BlockLayerKit } from './blockFactories'

const block = (
  id: string,
  name: string,
  category: BlockCategoryId,
  accent: string,
  tagline: string,
  layers: (kit: BlockLayerKit) => Layer[],
): Block => tableBlock({ id, name, category, accent, tagline }, layers)

const MUTED = '#9CA3AF'
const FULL_CANVAS = { width: 1080, height: 1920, borderRadius: 0, fillOpacity: 1 }

// ---------- title

const titleBlocks = [
  block('title-card', 'Title card', 'title', C.violet, 'Headline, subline, underline', ({ text, shape }) => [
    text('h', 0, 150, {
      text: 'Make it move', fontSize: 132, fontWeight: 800, y: -40,
      intro: anim('scale-in', 24, 'spring'), outro: fadeOut(16),
    }),
    text('sub', 12, 150, {
      text: 'your launch, directed', fontSize: 44, fontWeight: 500, color: '#9CA3AF', textShadow: 'none', y: 84,
      intro: anim('slide-up', 20, 'easeOut'), outro: fadeOut(14),
    }),
    shape('line', 22, 150, {
      width: 220, height: 6, borderRadius: 3, y: 150, fillColor: C.violet, fillOpacity: 1,
      intro: anim('slide-right', 16, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('lower-third', 'Lower third', 'title', C.cyan, 'Name and role, bottom-left', ({ text, shape }) => [
    shape('bar', 0, 150, {
      width: 12, height: 120, borderRadius: 6, x: -360, y: 620, fillColor: C.cyan, fillOpacity: 1,
      intro: anim('slide-up', 12, 'spring'), outro: fadeOut(12),
    }),
    text('name', 6, 150, {
      text: 'Your Name', fontSize: 56, fontWeight: 700, align: 'left', x: -200, y: 596,
      intro: anim('slide-left', 16, 'easeOut'), outro: fadeOut(12),
    }),
    text('role', 12, 150, {
      text: 'Founder & builder', fontSize: 34, fontWeight: 500, color: '#9CA3AF', textShadow: 'none', align: 'left', x: -200, y: 650,
      intro: anim('slide-left', 16, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('big-headline', 'Big headline', 'title', C.red, 'Two heavy lines, word by word', ({ textLines, shape }) => [
    ...textLines('h', 0, 150, ['Built to', 'ship.'], { y: -30, lineGap: 175, lineDelay: 8 }, {
      fontSize: 190, fontWeight: 900, letterSpacing: -6, granularity: 'word', staggerFrames: 7, intro: anim('slide-up', 18, 'spring'), outro: fadeOut(14),
    }),
    shape('bar', 20, 150, {
      width: 160, height: 16, borderRadius: 8, x: -150, y: 190, fillColor: C.red, fillOpacity: 1,
      intro: anim('slide-right', 14, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('section-label', 'Section label', 'title', C.amber, 'Numbered chapter marker', ({ text, shape }) => [
    shape('tick', 0, 120, {
      width: 64, height: 4, borderRadius: 2, y: -70, fillColor: C.amber, fillOpacity: 1,
      intro: anim('scale-in', 12, 'spring'), outro: fadeOut(12),
    }),
    text('label', 0, 120, {
      text: '01 · The pitch', fontSize: 40, color: C.amber, letterSpacing: 4, textTransform: 'uppercase', textShadow: 'none', y: -20,
      intro: anim('slide-up', 16, 'easeOut'), outro: fadeOut(12),
    }),
    text('title', 10, 120, {
      text: 'Why we built it', fontSize: 80, fontWeight: 700, letterSpacing: -1, y: 60,
      intro: anim('slide-up', 18, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('aurora-hero', 'Aurora hero', 'title', C.sky, 'Gradient headline with a glow', ({ text, shape }) => [
    shape('glow', 0, 150, {
      shape: 'ellipse', width: 940, height: 940, borderRadius: 9999, y: -40, fillColor: C.cyan, fillOpacity: 0.12,
      intro: anim('scale-in', 30, 'easeOut'), outro: fadeOut(16),
    }),
    text('h', 6, 150, {
      text: 'Meet Aurora', fontSize: 140, fontWeight: 800, letterSpacing: -3, textShadow: 'glow', y: -40, ...AURORA_TEXT_GRADIENT,
      granularity: 'letter', staggerFrames: 2, intro: anim('slide-up', 16, 'easeOut'), outro: fadeOut(16),
    }),
    text('sub', 26, 150, {
      text: 'Motion that feels alive', fontSize: 44, fontWeight: 500, color: '#CBD5E1', textShadow: 'none', y: 80,
      intro: fadeIn(18), outro: fadeOut(14),
    }),
  ]),
  block('editorial-title', 'Editorial title', 'title', '#F5F5F4', 'Serif title with a kicker', ({ text, textLines, shape }) => [
    text('kicker', 0, 150, {
      text: 'Chapter one', fontSize: 28, fontWeight: 500, letterSpacing: 10, textTransform: 'uppercase', color: C.slate, textShadow: 'none', y: -170,
      intro: fadeIn(20), outro: fadeOut(14),
    }),
    ...textLines('h', 10, 150, ['The quiet', 'revolution'], { y: -20, lineGap: 126, lineDelay: 8 }, {
      fontFamily: SERIF_FONT, fontSize: 124, fontWeight: 500, color: '#F5F5F4', letterSpacing: -2, granularity: 'word', staggerFrames: 5, intro: anim('slide-up', 24, 'easeOut'), outro: fadeOut(16),
    }),
    shape('rule', 34, 150, {
      width: 120, height: 2, borderRadius: 1, y: 140, fillColor: '#F5F5F4', fillOpacity: 0.6,
      intro: anim('scale-in', 18, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('gold-title', 'Gold title', 'title', C.gold, 'Gilded serif title', ({ text, shape }) => [
    shape('rule', 0, 150, {
      width: 90, height: 2, borderRadius: 1, y: -130, fillColor: C.gold, fillOpacity: 1,
      intro: anim('scale-in', 20, 'easeOut'), outro: fadeOut(12),
    }),
    text('h', 8, 150, {
      text: 'The Gold\nEdition', fontFamily: SERIF_FONT, fontSize: 128, fontWeight: 600, lineHeight: 1, textShadow: 'lifted', ...GOLD_TEXT_GRADIENT,
      intro: anim('scale-in', 26, 'easeOut'), outro: fadeOut(16),
    }),
    text('sub', 26, 150, {
      text: 'Est. 2026', fontSize: 28, fontWeight: 500, letterSpacing: 12, textTransform: 'uppercase', color: C.gold, textShadow: 'none', y: 150,
      intro: fadeIn(20), outro: fadeOut(14),
    }),
  ]),
]

// ---------- reveal

const revealBlocks = [
  block('letter-rise', 'Letter rise', 'reveal', C.pink, 'Letters rise one by one', ({ text }) => [
    text('h', 0, 150, {
      text: 'Rise & shine', fontSize: 136, fontWeight: 800, letterSpacing: -2, y: -20,
      granularity: 'letter', staggerFrames: 3, intro: anim('slide-up', 16, 'spring'), outro: fadeOut(14),
    }),
    text('sub', 40, 150, {
      text: 'every letter, on cue', fontSize: 40, fontWeight: 600, letterSpacing: 2, color: C.pink, textShadow: 'none', y: 100,
      intro: fadeIn(18), outro: fadeOut(12),
    }),
  ]),
  block('word-build', 'Word build', 'reveal', C.cyan, 'Sentence builds word by word', ({ textLines, shape }) => [
    ...textLines('h', 0, 160, ['Plan it.', 'Build it.', 'Ship it.'], { y: -30, lineGap: 140, lineDelay: 14 }, {
      fontSize: 128, fontWeight: 800, letterSpacing: -3, granularity: 'word', staggerFrames: 12, intro: anim('scale-in', 14, 'spring'), outro: fadeOut(14),
    }),
    shape('bar', 40, 160, {
      width: 140, height: 10, borderRadius: 5, y: 230, fillColor: C.cyan, fillOpacity: 1,
      intro: anim('slide-right', 14, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('typewriter-line', 'Typewriter line', 'reveal', C.lime, 'Types itself out', ({ text }) => [
    text('line', 0, 160, {
      text: '> deploying to production', fontSize: 60, fontWeight: 600, fontFamily: MONO_FONT, color: C.lime, textShadow: 'none',
      granularity: 'letter', intro: anim('typewriter', 100, 'linear'), outro: fadeOut(14),
    }),
  ]),
  block('flip-in-3d', '3D flip in', 'reveal', C.indigo, 'Words flip in on a hinge', ({ textLines, shape }) => [
    shape('panel', 0, 150, {
      width: 900, height: 440, borderRadius: 40, fillColor: C.indigo, fillOpacity: 0.22, borderColor: '#818CF8', borderWidth: 2,
      intro: anim('scale-in', 18, 'spring'), outro: fadeOut(14),
    }),
    ...textLines('h', 6, 150, ['Think in', 'three dimensions'], { y: 0, lineGap: 110, lineDelay: 8 }, {
      fontSize: 100, fontWeight: 800, letterSpacing: -2, lineHeight: 1.04,
      granularity: 'word', staggerFrames: 6, intro: anim('rotate-3d-up', 22, 'easeOut'), outro: anim('rotate-3d-down', 14, 'easeIn'),
    }),
  ]),
  block('pull-quote', 'Pull quote', 'reveal', '#F5F5F4', 'Serif quote with attribution', ({ text, textLines }) => [
    text('mark', 0, 150, {
      text: '\u201C', fontFamily: SERIF_FONT, fontSize: 260, fontWeight: 600, color: C.gold, textShadow: 'none', y: -250,
      intro: anim('scale-in', 18, 'spring'), outro: fadeOut(14),
    }),
    ...textLines('quote', 8, 150, ['Design is how', 'it works.'], { y: -30, lineGap: 108, lineDelay: 8 }, {
      fontFamily: SERIF_FONT, fontSize: 100, fontWeight: 500, color: '#F5F5F4', granularity: 'word', staggerFrames: 4, intro: anim('slide-up', 18, 'easeOut'), outro: fadeOut(14),
    }),
    text('by', 32, 150, {
      text: '\u2014 A. Founder', fontSize: 34, fontWeight: 500, letterSpacing: 2, color: C.slate, textShadow: 'none', y: 150,
      intro: fadeIn(18), outro: fadeOut(12),
    }),
  ]),
]

// ---------- logo

const logoBlocks = [
  block('logo-sting', 'Logo sting', 'logo', C.red, 'Mark pops, name follows', ({ text, shape }) => [
    shape('ring', 10, 150, {
      shape: 'ellipse', width: 320, height: 320, borderRadius: 9999, y: -110, fillOpacity: 0, borderColor: C.red, borderWidth: 4,
      intro: anim('scale-in', 26, 'easeOut'), outro: fadeOut(12),
    }),
    shape('mark', 0, 150, {
      shape: 'ellipse', width: 240, height: 240, borderRadius: 9999, y: -110, fillColor: C.red, fillOpacity: 1,
      intro: anim('scale-in', 18, 'spring'), outro: anim('scale-out', 14, 'easeIn'),
    }),
    text('glyph', 6, 150, {
      text: 'N', fontSize: 150, fontWeight: 900, textShadow: 'none', y: -110,
      intro: anim('scale-in', 16, 'spring'), outro: fadeOut(12),
    }),
    text('name', 22, 150, {
      text: 'NOVA LABS', fontSize: 64, fontWeight: 800, letterSpacing: 14, y: 120,
      granularity: 'letter', staggerFrames: 2, intro: anim('slide-up', 12, 'easeOut'), outro: fadeOut(14),
    }),
  ]),
  block('wordmark-reveal', 'Wordmark reveal', 'logo', C.violet, 'Spaced letters slide up', ({ text }) => [
    text('wm', 0, 140, {
      text: 'VELLORAND', fontSize: 96, fontWeight: 800, letterSpacing: 12,
      granularity: 'letter', staggerFrames: 2, intro: anim('slide-up', 12, 'easeOut'), outro: fadeOut(16),
    }),
  ]),
  block('badge-pop', 'Badge pop', 'logo', C.amber, 'Rounded badge pops in', ({ text, shape }) => [
    shape('badge', 0, 150, {
      width: 580, height: 170, borderRadius: 9999, fillColor: C.amber, fillOpacity: 1, y: -40,
      intro: anim('scale-in', 16, 'spring'), outro: anim('scale-out', 12, 'easeIn'),
    }),
    text('label', 8, 150, {
      text: '\u2605 New release', fontSize: 52, fontWeight: 800, letterSpacing: 4, textTransform: 'uppercase', color: '#1F1300', textShadow: 'none', y: -40,
      intro: anim('scale-in', 14, 'spring'), outro: fadeOut(12),
    }),
    text('sub', 24, 150, {
      text: 'Version 2.0 is here', fontSize: 46, fontWeight: 600, color: '#FDE68A', textShadow: 'none', y: 110,
      intro: anim('slide-up', 14, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('chrome-wordmark', 'Chrome wordmark', 'logo', '#CBD5E1', 'Metallic wordmark with a glint', ({ text, shape }) => [
    text('wm', 0, 150, {
      text: 'CHROMA', fontSize: 180, fontWeight: 900, letterSpacing: 6, textShadow: 'lifted', ...CHROME_TEXT_GRADIENT,
      intro: anim('scale-in', 20, 'easeOut'), outro: fadeOut(16),
    }),
    shape('glint', 30, 52, {
      width: 110, height: 560, rotation: 20, borderRadius: 55, fillColor: '#FFFFFF', fillOpacity: 0.22,
      transitions: [makeLayerTransition('translateX', 30, 52, -520, 520)],
      intro: fadeIn(5), outro: fadeOut(6),
    }),
    shape('rule', 20, 150, {
      width: 360, height: 2, borderRadius: 1, y: 130, fillColor: '#C3C9D0', fillOpacity: 0.8,
      intro: anim('scale-in', 18, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('monogram-badge', 'Monogram badge', 'logo', C.gold, 'Serif monogram in a ring', ({ text, shape }) => [
    shape('disc', 6, 150, {
      shape: 'ellipse', width: 290, height: 290, borderRadius: 9999, y: -70, fillColor: C.gold, fillOpacity: 0.08,
      intro: fadeIn(18), outro: fadeOut(12),
    }),
    shape('ring', 0, 150, {
      shape: 'ellipse', width: 330, height: 330, borderRadius: 9999, y: -70, fillOpacity: 0, borderColor: C.gold, borderWidth: 3,
      intro: anim('scale-in', 22, 'spring'), outro: fadeOut(12),
    }),
    text('glyph', 10, 150, {
      text: 'A', fontFamily: SERIF_FONT, fontSize: 180, fontWeight: 500, textShadow: 'none', y: -70, ...GOLD_TEXT_GRADIENT,
      intro: anim('scale-in', 20, 'easeOut'), outro: fadeOut(14),
    }),
    text('name', 28, 150, {
      text: 'Atelier', fontSize: 36, fontWeight: 500, letterSpacing: 16, textTransform: 'uppercase', color: C.gold, textShadow: 'none', y: 170,
      intro: fadeIn(20), outro: fadeOut(12),
    }),
  ]),
]

// ---------- ui

const FEATURES = ['Auto camera moves', 'Device mockups', 'One-click export']

const uiBlocks = [
  block('type-and-send', 'Type & send', 'ui', C.indigo, 'Message types, then sends', ({ text, shape }) => [
    shape('field', 0, 300, {
      width: 860, height: 160, borderRadius: 28, y: 160, fillColor: '#FFFFFF', fillOpacity: 1,
      intro: anim('scale-in', 14, 'spring'), outro: fadeOut(12),
    }),
    text('typed', 20, 300, {
      text: 'cutting the v2 now', fontSize: 40, fontWeight: 500, color: '#111827', textShadow: 'none', align: 'left', x: -120, y: 160,
      granularity: 'letter', intro: anim('typewriter', 90, 'linear'), outro: fadeOut(12),
    }),
    shape('send', 120, 300, {
      width: 150, height: 96, borderRadius: 20, x: 320, y: 160, fillColor: C.indigo, fillOpacity: 1,
      intro: anim('scale-in', 10, 'spring'), outro: fadeOut(12),
    }),
    text('send-label', 124, 300, {
      text: 'Send', fontSize: 34, fontWeight: 700, textShadow: 'none', x: 320, y: 160,
      intro: fadeIn(8), outro: fadeOut(10),
    }),
    shape('bubble', 170, 300, {
      width: 480, height: 110, borderRadius: 36, x: 170, y: -60, fillColor: C.indigo, fillOpacity: 1,
      intro: anim('slide-up', 14, 'spring'), outro: fadeOut(12),
    }),
    text('bubble-text', 176, 300, {
      text: 'cutting the v2 now', fontSize: 38, fontWeight: 600, textShadow: 'none', x: 170, y: -60,
      intro: fadeIn(8), outro: fadeOut(10),
    }),
  ]),
  block('chat-bubble', 'Chat bubble', 'ui', C.cyan, 'A question and its answer', ({ text, shape }) => [
    shape('in', 0, 150, {
      width: 660, height: 124, borderRadius: 40, x: -130, y: -140, fillColor: '#27272A', fillOpacity: 1,
      intro: anim('slide-up', 14, 'spring'), outro: fadeOut(12),
    }),
    text('in-text', 6, 150, {
      text: 'Is the launch video ready?', fontSize: 38, fontWeight: 500, color: '#F4F4F5', textShadow: 'none', x: -130, y: -140,
      intro: fadeIn(10), outro: fadeOut(12),
    }),
    shape('out', 34, 150, {
      width: 560, height: 124, borderRadius: 40, x: 180, y: 20, fillColor: C.cyan, fillOpacity: 1,
      intro: anim('slide-up', 14, 'spring'), outro: fadeOut(12),
    }),
    text('out-text', 40, 150, {
      text: 'Rendering it now!', fontSize: 40, fontWeight: 600, color: '#042F2E', textShadow: 'none', x: 180, y: 20,
      intro: fadeIn(10), outro: fadeOut(12),
    }),
    text('seen', 40, 150, {
      text: 'Seen just now', fontSize: 26, fontWeight: 500, color: '#71717A', textShadow: 'none', x: 330, y: 112,
      intro: fadeIn(40), outro: fadeOut(10),
    }),
  ]),
  block('notification-toast', 'Notification toast', 'ui', C.sky, 'Push notification drops in', ({ text, shape }) => [
    shape('card', 0, 150, {
      width: 900, height: 200, borderRadius: 44, y: -600, fillColor: '#1F2937', fillOpacity: 0.94, borderColor: '#374151', borderWidth: 2,
      intro: anim('slide-down', 16, 'spring'), outro: anim('slide-up', 14, 'easeIn'),
    }),
    shape('icon', 6, 150, {
      width: 104, height: 104, borderRadius: 26, x: -340, y: -600, fillColor: C.sky, fillOpacity: 1,
      intro: anim('scale-in', 12, 'spring'), outro: fadeOut(12),
    }),
    text('title', 10, 150, {
      text: 'New sign-up', fontSize: 40, fontWeight: 700, textShadow: 'none', x: -130, y: -632,
      intro: fadeIn(12), outro: fadeOut(12),
    }),
    text('body', 14, 150, {
      text: 'Maya joined your team', fontSize: 32, fontWeight: 500, color: MUTED, textShadow: 'none', x: -50, y: -574,
      intro: fadeIn(12), outro: fadeOut(12),
    }),
    text('time', 14, 150, {
      text: 'now', fontSize: 26, fontWeight: 500, color: '#6B7280', textShadow: 'none', x: 370, y: -640,
      intro: fadeIn(12), outro: fadeOut(12),
    }),
  ]),
  block('feature-rows', 'Feature rows', 'ui', C.lime, 'Three features slide in', ({ text, shape }) =>
    FEATURES.flatMap((label, k) => [
      shape(`row${k}`, 10 * k, 150, {
        width: 820, height: 136, borderRadius: 36, y: -180 + 180 * k, fillColor: '#FFFFFF', fillOpacity: 0.06, borderColor: '#FFFFFF', borderWidth: 1,
        intro: anim('slide-left', 16, 'easeOut'), outro: fadeOut(12),
      }),
      shape(`dot${k}`, 10 * k + 6, 150, {
        shape: 'ellipse', width: 40, height: 40, borderRadius: 9999, x: -340, y: -180 + 180 * k, fillColor: C.lime, fillOpacity: 1,
        intro: anim('scale-in', 12, 'spring'), outro: fadeOut(12),
      }),
      text(`label${k}`, 10 * k + 8, 150, {
        text: label, fontSize: 46, fontWeight: 600, color: '#F4F4F5', textShadow: 'none', y: -180 + 180 * k,
        intro: anim('slide-left', 16, 'easeOut'), outro: fadeOut(12),
      }),
    ]),
  ),
]

// ---------- stats

const KPIS = [
  { x: -330, to: 250, decimals: 0, suffix: 'K', label: 'Downloads' },
  { x: 0, to: 4.9, decimals: 1, suffix: '\u2605', label: 'App rating' },
  { x: 330, to: 60, decimals: 0, suffix: '+', label: 'Countries' },
]
const STREAK = ['Fastest launch yet', '11k tickets closed', 'Zero downtime']

const statsBlocks = [
  block('counting-pill', 'Counting pill', 'stats', C.lime, 'Number counts up in a pill', ({ text, shape }) => [
    shape('pill', 0, 150, {
      width: 640, height: 130, borderRadius: 9999, fillColor: C.lime, fillOpacity: 1,
      intro: anim('scale-in', 14, 'spring'), outro: fadeOut(14),
    }),
    text('n', 8, 150, {
      text: '0', fontSize: 56, fontWeight: 800, color: '#14200A', textShadow: 'none',
      counter: { from: 0, to: 11400, durationInFrames: 80, delayFrames: 8, separator: true, suffix: ' tickets', easing: 'easeOut' },
      intro: fadeIn(6), outro: fadeOut(12),
    }),
  ]),
  block('big-number', 'Big number', 'stats', C.cyan, 'Huge number with a caption', ({ text }) => [
    text('n', 0, 150, {
      text: '0', fontSize: 260, fontWeight: 900, letterSpacing: -6, color: C.cyan, textShadow: 'glow', y: -40,
      counter: { from: 0, to: 98, durationInFrames: 70, suffix: '%', easing: 'easeOut' },
      intro: fadeIn(6), outro: fadeOut(14),
    }),
    text('caption', 20, 150, {
      text: 'faster than before', fontSize: 46, fontWeight: 500, color: MUTED, textShadow: 'none', y: 130,
      intro: anim('slide-up', 16, 'easeOut'), outro: fadeOut(14),
    }),
  ]),
  block('streak-list', 'Streak list', 'stats', C.lime, 'Checklist builds in', ({ text }) =>
    STREAK.map((line, k) =>
      text(`item${k}`, 12 * k, 150, {
        text: `\u2713  ${line}`, fontSize: 52, fontWeight: 600, color: '#E5E7EB', textShadow: 'none', align: 'left', x: -320, y: -110 + 120 * k,
        intro: anim('slide-up', 14, 'easeOut'), outro: fadeOut(14),
      }),
    ),
  ),
  block('glass-stat', 'Glass stat card', 'stats', '#7DD3FC', 'Frosted card with a metric', ({ text, shape }) => [
    shape('card', 0, 160, {
      width: 760, height: 520, borderRadius: 48, fillColor: '#FFFFFF', fillOpacity: 0.08, borderColor: '#FFFFFF', borderWidth: 1,
      intro: anim('scale-in', 18, 'spring'), outro: fadeOut(14),
    }),
    text('kicker', 10, 160, {
      text: 'Active users', fontSize: 30, fontWeight: 600, letterSpacing: 8, textTransform: 'uppercase', color: '#BAE6FD', textShadow: 'none', y: -150,
      intro: fadeIn(14), outro: fadeOut(12),
    }),
    text('n', 16, 160, {
      text: '0', fontSize: 160, fontWeight: 800, letterSpacing: -4, textShadow: 'glow', y: -10, ...OCEAN_TEXT_GRADIENT,
      counter: { from: 0, to: 48200, durationInFrames: 80, separator: true, easing: 'easeOut' },
      intro: anim('scale-in', 14, 'spring'), outro: fadeOut(14),
    }),
    text('delta', 40, 160, {
      text: '\u25B2 12% this week', fontSize: 36, fontWeight: 600, color: DELTA_GREEN, textShadow: 'none', y: 140,
      intro: anim('slide-up', 14, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('kpi-trio', 'KPI trio', 'stats', '#67E8F9', 'Three metrics count up', ({ text }) =>
    KPIS.flatMap(({ x, to, decimals, suffix, label }, k) => [
      text(`n${k}`, 8 * k, 160, {
        text: '0', fontSize: 92, fontWeight: 800, letterSpacing: -2, textShadow: 'glow', x, y: -30,
        textGradient: 'aurora', gradientFrom: '#6EE7B7', gradientVia: '#22D3EE', gradientTo: '#A78BFA', gradientAngle: 120,
        counter: { from: 0, to, durationInFrames: 70, delayFrames: 8 * k, decimals, suffix, separator: false },
        intro: anim('scale-in', 14, 'spring'), outro: fadeOut(14),
      }),
      text(`label${k}`, 8 * k + 14, 160, {
        text: label, fontSize: 30, fontWeight: 600, letterSpacing: 3, textTransform: 'uppercase', color: C.slate, textShadow: 'none', x, y: 70,
        intro: fadeIn(12), outro: fadeOut(12),
      }),
    ]),
  ),
]

// ---------- cta

const ctaBlocks = [
  block('end-card', 'End card', 'cta', C.violet, 'Sign-off headline + link', ({ text }) => [
    text('h', 0, 150, {
      text: 'Get it now', fontSize: 140, fontWeight: 900, y: -50,
      intro: anim('scale-in', 18, 'spring'), outro: fadeOut(16),
    }),
    text('link', 16, 150, {
      text: 'Link in bio', fontSize: 48, fontWeight: 600, color: C.violet, textShadow: 'none', y: 90,
      intro: anim('slide-up', 16, 'easeOut'), outro: fadeOut(14),
    }),
  ]),
  block('cta-button', 'CTA button', 'cta', C.indigo, 'Pill button pops in', ({ text, shape }) => [
    shape('button', 0, 150, {
      width: 480, height: 130, borderRadius: 9999, fillColor: C.indigo, fillOpacity: 1,
      intro: anim('scale-in', 12, 'spring'), outro: anim('scale-out', 12, 'easeIn'),
    }),
    text('label', 6, 150, {
      text: 'Start free \u2192', fontSize: 52, fontWeight: 700, textShadow: 'none',
      intro: fadeIn(8), outro: fadeOut(10),
    }),
    text('note', 22, 150, {
      text: 'No credit card needed', fontSize: 32, fontWeight: 500, color: '#A5B4FC', textShadow: 'none', y: 120,
      intro: anim('slide-up', 14, 'easeOut'), outro: fadeOut(10),
    }),
  ]),
  block('gradient-cta', 'Gradient CTA', 'cta', C.pink, 'Glowing gradient call to action', ({ text, textLines, shape }) => [
    ...textLines('h', 0, 160, ['Ready when', 'you are'], { y: -170, lineGap: 124, lineDelay: 6 }, {
      fontSize: 120, fontWeight: 800, letterSpacing: -3, ...CANDY_TEXT_GRADIENT,
      granularity: 'word', staggerFrames: 4, intro: anim('slide-up', 18, 'easeOut'), outro: fadeOut(14),
    }),
    shape('glow', 10, 160, {
      shape: 'ellipse', width: 760, height: 320, borderRadius: 9999, y: 110, fillColor: C.pink, fillOpacity: 0.22,
      intro: anim('scale-in', 30, 'easeOut'), outro: fadeOut(14),
    }),
    shape('button', 16, 160, {
      width: 600, height: 140, borderRadius: 9999, y: 110, fillColor: '#A855F7', fillOpacity: 1, borderColor: '#F0ABFC', borderWidth: 2,
      intro: anim('scale-in', 16, 'spring'), outro: anim('scale-out', 12, 'easeIn'),
    }),
    text('label', 22, 160, {
      text: 'Download free', fontSize: 56, fontWeight: 800, textShadow: 'none', y: 110,
      intro: fadeIn(10), outro: fadeOut(10),
    }),
  ]),
]

// ---------- accent

const accentBlocks = [
  block('underline-sweep', 'Underline sweep', 'accent', C.violet, 'Underline draws under a word', ({ text, shape }) => [
    text('word', 0, 150, {
      text: 'Unforgettable', fontSize: 124, fontWeight: 800, letterSpacing: -3, y: -20,
      intro: fadeIn(16), outro: fadeOut(14),
    }),
    shape('line', 14, 150, {
      width: 640, height: 14, borderRadius: 7, y: 70, fillColor: C.violet, fillOpacity: 1,
      intro: anim('slide-right', 20, 'easeOut'), outro: fadeOut(12),
    }),
    shape('echo', 24, 150, {
      width: 320, height: 6, borderRadius: 3, x: -160, y: 100, fillColor: C.cyan, fillOpacity: 0.8,
      intro: anim('slide-right', 18, 'easeOut'), outro: fadeOut(12),
    }),
  ]),
  block('highlight-tag', 'Highlight tag', 'accent', C.amber, 'Marker highlight behind a word', ({ text, shape }) => [
    text('lead', 0, 150, {
      text: "it's a", fontSize: 52, fontWeight: 600, color: '#E5E7EB', textShadow: 'none', y: -140,
      intro: fadeIn(14), outro: fadeOut(12),
    }),
    shape('mark', 10, 150, {
      width: 700, height: 140, borderRadius: 14, rotation: -2, fillColor: C.amber, fillOpacity: 0.92,
      intro: anim('slide-right', 16, 'easeOut'), outro: fadeOut(12),
    }),
    text('word', 16, 150, {
      text: 'game changer', fontSize: 100, fontWeight: 800, letterSpacing: -2, color: '#111827', textShadow: 'none',
      intro: anim('scale-in', 14, 'spring'), outro: fadeOut(12),
    }),
  ]),
  block('cinema-frame', 'Cinematic frame', 'accent', '#E6E6EA', 'Letterbox bars and a caption', ({ text, shape }) => [
    shape('top', 0, 150, {
      ...FULL_CANVAS, height: 260, y: -830, fillColor: '#000000',
      intro: anim('slide-down', 24, 'easeOut'), outro: fadeOut(14),
    }),
    shape('bottom', 0, 150, {
      ...FULL_CANVAS, height: 260, y: 830, fillColor: '#000000',
      intro: anim('slide-up', 24, 'easeOut'), outro: fadeOut(14),
    }),
    text('caption', 20, 150, {
      text: 'A film by Nova', fontSize: 34, fontWeight: 400, letterSpacing: 14, textTransform: 'uppercase', color: '#E6E6EA', textShadow: 'none',
      intro: fadeIn(30), outro: fadeOut(16),
    }),
    shape('rule', 34, 150, {
      width: 220, height: 1, borderRadius: 0, y: 50, fillColor: '#E6E6EA', fillOpacity: 0.7,
      intro: anim('scale-in', 24, 'easeOut'), outro: fadeOut(14),
    }),
  ]),
]

// ---------- transition

const transitionBlocks = [
  block('flash-cut', 'Flash cut', 'transition', '#FFFFFF', 'Quick white flash', ({ shape }) => [
    shape('flash', 0, 16, { ...FULL_CANVAS, fillColor: '#FFFFFF', intro: fadeIn(4), outro: fadeOut(10) }),
  ]),
  block('color-wipe', 'Color wipe', 'transition', C.violet, 'Panel wipes across', ({ shape }) => [
    shape('panel', 0, 30, {
      ...FULL_CANVAS, fillColor: C.violet,
      intro: anim('slide-right', 12, 'easeInOut'), outro: anim('slide-left', 12, 'easeInOut'),
    }),
  ]),
  block('light-sweep', 'Light sweep', 'transition', '#FFFFFF', 'Diagonal light passes across', ({ shape }) => [
    shape('bar', 0, 28, {
      width: 420, height: 2400, rotation: 22, borderRadius: 80, fillColor: '#FFFFFF', fillOpacity: 0.22,
      transitions: [makeLayerTransition('translateX', 0, 28, -1200, 1200, 'easeInOut')],
      intro: fadeIn(5), outro: fadeOut(6),
    }),
  ]),
]

/** The first table of built-in blocks, by category. */
export const CORE_BLOCKS: readonly Block[] = [
  ...titleBlocks,
  ...revealBlocks,
  ...logoBlocks,
  ...uiBlocks,
  ...statsBlocks,
  ...ctaBlocks,
  ...accentBlocks,
  ...transitionBlocks,
]
