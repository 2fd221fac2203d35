import { describe, expect, it, vi } from 'vitest'
import { lottieFrameAt, mediaFrameAt, pausedSeekTime, syncAdjustment, volumeAt } from '../media/mediaTime'
import { videoFrameUrl } from '../media/videoFrames'
import { clampFrame, playbackPosition } from '../player/playerClock'
import { loopFrame, sequenceFrame } from './frameMath'
import { HoldRegistry } from './holds'
import { staticFile } from './staticFile'

describe('sequenceFrame', () => {
  it.each<[string, number, number, number, number | null]>([
    ['before the start', 9, 10, 5, null],
    ['first frame', 10, 10, 5, 0],
    ['last frame', 14, 10, 5, 4],
    ['one past the end', 15, 10, 5, null],
    ['negative start shows the child part-way in', 0, -30, 60, 30],
    ['negative start ends early', 30, -30, 60, null],
    ['endless', 1e6, 0, Infinity, 1e6],
    ['a length below one frame still shows its first frame', 3, 3, 0.5, 0],
    ['zero length never shows', 3, 3, 0, null],
    ['negative length never shows', 3, 3, -2, null],
    ['NaN length never shows', 3, 3, NaN, null],
  ])('%s', (_, parent, from, duration, expected) => expect(sequenceFrame(parent, from, duration)).toBe(expected))
})

describe('loopFrame', () => {
  it.each<[string, number, number, number | undefined, number | null]>([
    ['first period', 7, 10, undefined, 7],
    ['wraps', 27, 10, undefined, 7],
    ['exactly one period', 10, 10, undefined, 0],
    ['limited times, inside', 19, 10, 2, 9],
    ['limited times, past the end', 20, 10, 2, null],
    ['before the start', -1, 10, undefined, null],
    ['a zero period shows nothing', 5, 0, undefined, null],
  ])('%s', (_, parent, duration, times, expected) => expect(loopFrame(parent, duration, times)).toBe(expected))
})

describe('playbackPosition', () => {
  const opts = { fps: 60, playbackRate: 1, durationInFrames: 600, loop: false }
  it.each<[string, number, object, { frame: number; ended: boolean }]>([
    ['follows elapsed time', 2000, {}, { frame: 120, ended: false }],
    ['a minute later is still exact', 60_000 / 6, { durationInFrames: 100_000 }, { frame: 600, ended: false }],
    ['double speed', 1000, { playbackRate: 2 }, { frame: 120, ended: false }],
    ['half speed', 1000, { playbackRate: 0.5 }, { frame: 30, ended: false }],
    ['stops on the last frame', 20_000, {}, { frame: 599, ended: true }],
    ['wraps when looping', 10_500, { loop: true }, { frame: 30, ended: false }],
    ['never goes back on a clock that steps back', -50, {}, { frame: 0, ended: false }],
  ])('%s', (_, elapsed, over, expected) => {
    expect(playbackPosition({ frame: 0, atMs: 1000 }, 1000 + elapsed, { ...opts, ...over })).toEqual(expected)
  })

  it('counts from the anchor frame', () => {
    expect(playbackPosition({ frame: 100, atMs: 0 }, 500, opts).frame).toBe(130)
  })

  it.each([
    [5.4, 5],
    [-3, 0],
    [1000, 599],
    [NaN, 0],
  ])('clampFrame(%d) = %d', (f, expected) => expect(clampFrame(f, 600)).toBe(expected))
})

describe('media timing', () => {
  it.each<[number, number, number, number | null]>([
    [0, 30, Infinity, 30],
    [10, 30, 40, null],
    [9, 30, 40, 39],
  ])('local frame %i from %i until %d shows media frame %s', (f, from, end, expected) => expect(mediaFrameAt(f, from, end)).toBe(expected))

  it.each<[string, number, number, number, boolean, 'forward' | 'backward', number]>([
    ['rate 1', 10, 1, 60, false, 'forward', 10],
    ['held on the last frame', 100, 1, 60, false, 'forward', 59],
    ['wrapped when looping', 70, 1, 60, true, 'forward', 10],
    ['slowed down', 10, 0.5, 60, false, 'forward', 5],
    ['backward starts at the end', 0, 1, 60, false, 'backward', 59],
    ['backward counts down', 10, 1, 60, false, 'backward', 50],
  ])('lottie %s', (_, f, rate, total, loop, dir, expected) => expect(lottieFrameAt(f, rate, total, loop, dir)).toBe(expected))

  it.each<[string, number, { seek: boolean; rateFactor: number }]>([
    ['in step', 0.005, { seek: false, rateFactor: 1 }],
    ['behind after starting: speeds up', -0.1, { seek: false, rateFactor: 1.2 }],
    ['ahead: slows down', 0.05, { seek: false, rateFactor: 0.9 }],
    ['far behind: speeds up no more than a quarter', -0.4, { seek: false, rateFactor: 1.25 }],
    ['a loop or a seek: jumps', -2, { seek: true, rateFactor: 1 }],
  ])('media %s', (_, drift, expected) => {
    const got = syncAdjustment(drift, 30)
    expect(got.seek).toBe(expected.seek)
    expect(got.rateFactor).toBeCloseTo(expected.rateFactor, 9)
  })

  it.each<[string, number, number, number]>([
    ['inside the clip: the frame itself', 3.001, 6, 3.001],
    ['the last frame: as it is', 5.968, 6, 5.968],
    ['at the end: half a frame before it', 6.001, 6, 6 - 1 / 60],
    ['past the end: the same', 7.5, 6, 6 - 1 / 60],
    ['length unknown yet', 7.5, NaN, 7.5],
    ['a stream without end', 7.5, Infinity, 7.5],
  ])('a paused video seeks %s', (_, target, duration, expected) => expect(pausedSeekTime(target, duration, 30)).toBeCloseTo(expected, 9))

  it.each<[number | ((f: number) => number) | undefined, number]>([
    [undefined, 1],
    [0.4, 0.4],
    [2, 1],
    [-1, 0],
    [NaN, 0],
    [(f: number) => f / 10, 0.5],
  ])('volume %s', (v, expected) => expect(volumeAt(v, 5)).toBe(expected))

  it.each<[string, number, string]>([
    ['the first still', 0, '/__exact/rec/0.jpg'],
    ['the still of the frame', 41, '/__exact/rec/41.jpg'],
    ['past the end: the last still, as a video shows its last picture', 90, '/__exact/rec/59.jpg'],
    ['never before the first', -3, '/__exact/rec/0.jpg'],
  ])('decoded stills: %s', (_, mediaFrame, expected) =>
    expect(videoFrameUrl({ urlPattern: '/__exact/rec/{frame}.jpg', count: 60 }, mediaFrame)).toBe(expected))
})

describe('HoldRegistry', () => {
  it('settles at once when nothing is held, and when the last hold is released', async () => {
    const r = new HoldRegistry()
    await r.settled(100)
    const a = r.hold('image a.png')
    const b = r.hold('video b.mp4')
    const done = vi.fn()
    const p = r.settled(1000).then(done)
    r.release(a)
    await Promise.resolve()
    expect(done).not.toHaveBeenCalled()
    r.release(b)
    await p
    expect(done).toHaveBeenCalled()
  })

  it('times out naming what is still held', async () => {
    vi.useFakeTimers()
    try {
      const r = new HoldRegistry()
      r.hold('image slow.png')
      r.release(r.hold('image fast.png'))
      const p = r.settled(500, 'frame 12')
      vi.advanceTimersByTime(500)
      await expect(p).rejects.toThrow('frame 12 not ready after 500 ms, still waiting for: image slow.png')
    } finally {
      vi.useRealTimers()
    }
  })

  it('fails with the failure message until the failed hold is dropped', async () => {
    const r = new HoldRegistry()
    const id = r.hold('image gone.png')
    const p = r.settled(1000)
    r.fail(id, 'image failed to load: gone.png')
    await expect(p).rejects.toThrow('image failed to load: gone.png')
    await expect(r.settled(1000)).rejects.toThrow(/gone\.png/)
    r.drop(id)
    await r.settled(1000)
  })
})

describe('staticFile', () => {
  it.each([
    ['/lottie/confetti.json', '/lottie/confetti.json'],
    ['backgrounds/city lights/a.webp', '/backgrounds/city%20lights/a.webp'],
    ['/images/x%20y.png', '/images/x%20y.png'],
    ['/images/100%.png', '/images/100%25.png'],
  ])('%s → %s', (path, url) => expect(staticFile(path)).toBe(url))

  it('refuses a URL', () => expect(() => staticFile('https://example.com/a.png')).toThrow(/not a URL/))
})
