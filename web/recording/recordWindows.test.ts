import { describe, expect, it } from 'vitest'
import type { Monitor } from '@/platform/window'
import type { DisplayInfo } from './recorder'
import { controlsPlacement, matchDisplay, overlayWindowOptions, selectorWindowOptions, type RegionSelection } from './recordWindows'

const monitor = (x: number, name: string | null, scaleFactor = 1): Monitor => ({
  name,
  position: { x, y: 0 },
  size: { width: 1920 * scaleFactor, height: 1080 * scaleFactor },
  scaleFactor,
})
const display = (id: number, originX: number, name: string): DisplayInfo => ({
  id,
  name,
  width: 1920,
  height: 1080,
  originX,
  originY: 0,
  isPrimary: id === 1,
})
const region = (monitorIndex: number, monitorName: string): RegionSelection => ({
  monitorIndex,
  monitorName,
  monitorOriginX: 0,
  monitorOriginY: 0,
  x: 100,
  y: 50,
  width: 800,
  height: 600,
  scaleFactor: 1,
})

describe('matchDisplay', () => {
  const displays = [display(1, 0, 'eDP'), display(2, 1920, ' HDMI-1 '), display(3, 5000, 'DP-2')]
  it.each<[string, Monitor[], RegionSelection, number]>([
    ['by origin, within 2 pixels', [monitor(0, null), monitor(1921, 'other')], region(1, 'other'), 2],
    ['by trimmed name when no origin matches', [monitor(0, null), monitor(800, 'HDMI-1')], region(1, 'HDMI-1 '), 2],
    ['by index as the last resort', [monitor(0, null), monitor(700, 'x'), monitor(900, 'y')], region(2, 'y'), 3],
    ['by name when the monitor is gone', [], region(5, 'DP-2'), 3],
  ])('%s', (_, monitors, r, id) => expect(matchDisplay(displays, monitors, r)?.id).toBe(id))
})

describe('window options', () => {
  it('covers a scaled monitor in points and hands the selector its monitor in pixels', () => {
    const options = selectorWindowOptions({ ...monitor(3840, 'DP-1', 2), position: { x: 3840, y: 0 } }, 1, 370 / 824)
    expect(options).toMatchObject({ label: 'region-selector-1', x: 1920, y: 0, width: 1920, height: 1080, focus: false, transparent: true })
    const query = new URL(options.url, 'http://x').searchParams
    expect(Object.fromEntries(query)).toEqual({ i: '1', name: 'DP-1', px: '3840', py: '0', pw: '3840', ph: '2160', sf: '2', dev: '0.449029' })
    expect(selectorWindowOptions(monitor(0, null), 0, 0)).toMatchObject({ focus: true, url: expect.stringContaining('name=&') })
  })

  it('gives the overlay the region and the monitor size in points', () => {
    const url = overlayWindowOptions(monitor(0, 'a', 2), { ...region(0, 'a'), x: 10.5 }).url
    expect(url).toBe('/record-overlay?x=10.5&y=50&w=800&h=600&mw=1920&mh=1080')
  })
})

describe('controlsPlacement', () => {
  const two = [monitor(0, 'a'), monitor(1920, 'b')]
  const inside = (p: ReturnType<typeof controlsPlacement>, x: number, y: number, w: number, h: number) =>
    p !== 'hidden' && p.x < x + w && p.x + 280 > x && p.y < y + h && p.y + 44 > y
  it.each<[string, Monitor[], number, { x: number; y: number; width: number; height: number } | null, { x: number; y: number } | 'hidden']>([
    ['below a region', two, 1, { x: 100, y: 50, width: 800, height: 600 }, { x: 2280, y: 680 }],
    ['above a region at the bottom', two, 0, { x: 0, y: 700, width: 400, height: 380 }, { x: 60, y: 626 }],
    ['beside a region as tall as the monitor', two, 0, { x: 0, y: 0, width: 1000, height: 1080 }, { x: 1030, y: 518 }],
    ['on the other monitor for a whole monitor', two, 1, null, { x: 820, y: 518 }],
    ['hidden for the only monitor recorded whole', [monitor(0, 'a')], 0, null, 'hidden'],
    ['hidden when a region fills the only monitor', [monitor(0, 'a')], 0, { x: 0, y: 0, width: 1920, height: 1080 }, 'hidden'],
  ])('%s', (_, monitors, index, r, expected) => {
    const placed = controlsPlacement(monitors, index, r)
    expect(placed).toEqual(expected)
    if (r) expect(inside(placed, monitors[index].position.x + r.x, r.y, r.width, r.height)).toBe(false)
  })
})
