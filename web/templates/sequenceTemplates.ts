import type { SequenceTemplate } from '@/model/retime'
import type { Background } from '@/model/types'
import { gradientBackground } from './blockFactories'

const DARK_BACKGROUND = gradientBackground(160, '#111113', '#050506')

const threeStops = (angle: number, from: string, mid: number, via: string, to: string): Background => ({
  kind: 'gradient',
  angle,
  stops: [
    { offset: 0, color: from },
    { offset: mid, color: via },
    { offset: 1, color: to },
  ],
})

const template = (
  slug: string,
  name: string,
  tagline: string,
  accent: string,
  background: Background,
  sequence: [blockId: string, atFrame: number][],
): SequenceTemplate => ({
  id: `tpl-${slug}`,
  name,
  tagline,
  accent,
  fps: 60,
  resolution: { width: 1080, height: 1920 },
  background,
  sequence: sequence.map(([blockId, atFrame]) => ({ blockId, atFrame })),
})

/** Whole short videos made of built-in blocks placed one after another (overlapping where a step starts early). */
export const SEQUENCE_TEMPLATES: readonly SequenceTemplate[] = [
  template('opening-title', 'Opening title', 'Title card into a text reveal', '#7C5CFF', DARK_BACKGROUND, [
    ['title-card', 0],
    // the reveal starts while the card is still up, so the middle frame (a card's still) shows both
    ['letter-rise', 120],
  ]),
  template('logo-open', 'Logo opener', 'Logo sting then headline', '#EF4444', DARK_BACKGROUND, [
    ['logo-sting', 0],
    ['big-headline', 120],
  ]),
  template('launch-promo', 'Launch promo', 'Counting pill, headline, streak list', '#A3E635', DARK_BACKGROUND, [
    ['counting-pill', 0],
    ['big-headline', 60],
    ['streak-list', 150],
    ['end-card', 320],
  ]),
  template('product-demo', 'Product demo', 'Type & send, then a stat', '#4F46E5', DARK_BACKGROUND, [
    ['section-label', 0],
    ['type-and-send', 90],
    ['big-number', 400],
    ['cta-button', 560],
  ]),
  template('aurora-launch', 'Aurora launch', 'Gradient hero, glass metric, glowing CTA', '#38BDF8', threeStops(150, '#0F172A', 0.55, '#1E1B4B', '#020617'), [
    ['aurora-hero', 0],
    ['light-sweep', 150],
    ['glass-stat', 160],
    ['gradient-cta', 340],
  ]),
  template('editorial-story', 'Editorial story', 'Cinematic serif titling and a pull quote', '#F5F5F4', gradientBackground(160, '#1C1C1F', '#09090B'), [
    ['cinema-frame', 0],
    ['editorial-title', 150],
    ['pull-quote', 300],
  ]),
  template('luxe-reveal', 'Luxe reveal', 'Gold monogram, serif title, feature pills', '#E2C07A', threeStops(160, '#1A1206', 0.6, '#0A0A0A', '#000000'), [
    ['monogram-badge', 0],
    ['gold-title', 150],
    ['feature-rows', 300],
  ]),
  template('chrome-metrics', 'Chrome metrics', 'Metallic wordmark, KPI trio, gradient CTA', '#CBD5E1', threeStops(150, '#0F172A', 0.55, '#334155', '#020617'), [
    ['chrome-wordmark', 0],
    ['kpi-trio', 150],
    ['gradient-cta', 320],
  ]),
]
