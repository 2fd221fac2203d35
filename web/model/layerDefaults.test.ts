import { describe, expect, it } from 'vitest'
import { newDeviceLayer, newTextCounter, newLottieLayer, newScreenRecordingLayer, newShapeLayer, newTextLayer, newTransitionLayer } from './layerDefaults'

describe('new layers', () => {
  it('text: named after its first 20 characters, animations from the frame rate', () => {
    const t = newTextLayer({ id: 't', fps: 30, text: 'A fairly long launch title' })
    expect(t).toMatchObject({
      name: 'A fairly long launch',
      startFrame: 0,
      durationInFrames: 90,
      transitions: [],
      intro: { effect: 'fade', durationInFrames: 15, easing: 'easeOut' },
      outro: { effect: 'fade', durationInFrames: 12, easing: 'easeIn' },
      fontSize: 96,
      align: 'center',
      granularity: 'whole',
    })
    expect('scale' in t || 'counter' in t).toBe(false)
    // 25 fps: 12.5 and 10 frames, halves up
    expect(newTextLayer({ id: 't', fps: 25 }).intro.durationInFrames).toBe(13)
    expect(newTextCounter(t.durationInFrames)).toEqual({ from: 0, to: 100, durationInFrames: 90, decimals: 0, separator: true, easing: 'easeOut' })
  })

  it.each([
    [60, 36],
    [24, 14],
    [10, 8],
  ])('a fade at %d fps lasts %d frames', (fps, frames) => {
    expect(newTransitionLayer({ id: 'f', fps, direction: 'out' })).toMatchObject({ durationInFrames: frames, name: 'Fade out', easing: 'easeIn' })
  })

  it('shape names and corner radius follow the kind', () => {
    expect(newShapeLayer({ id: 's', fps: 60 })).toMatchObject({ name: 'Rectangle', borderRadius: 16, fillColor: '#7C5CFF' })
    expect(newShapeLayer({ id: 's', fps: 60, shape: 'ellipse' })).toMatchObject({ name: 'Ellipse', borderRadius: 9999 })
  })

  it.each([
    [{ video: { id: 'v', durationInFrames: 240 }, projectDurationInFrames: 600 }, ['v'], 240],
    [{ projectDurationInFrames: 600 }, [], 600],
    [{}, [], 300],
  ])('device length and screen from %j', (init, ids, duration) => {
    expect(newDeviceLayer({ id: 'd', mockup: 'pixel-8', ...init })).toMatchObject({ videoLayerIds: ids, durationInFrames: duration, name: 'Device' })
  })

  it('screen recordings get their own cursor and click styles; inline Lottie keeps its data', () => {
    const init = { id: 'r', assetId: 'a', name: 'rec', durationInFrames: 100, recordedWidth: 1920, recordedHeight: 1080, recordedFps: 30 }
    const a = newScreenRecordingLayer(init)
    const b = newScreenRecordingLayer(init)
    expect(a.cursor).toEqual({ visible: true, preset: 'macos-arrow', sizePx: 24, color: '#ffffff', offsetX: 0, offsetY: 0, smoothing: 0.2 })
    expect(a.cursor).not.toBe(b.cursor)
    expect(a.clicks).toEqual({ style: 'pulse', color: '#ffffff', size: 80, durationFrames: 12 })
    expect(newLottieLayer({ id: 'l', fps: 60, src: '', animationData: { v: '5' } })).toMatchObject({ name: 'Lottie', animationData: { v: '5' } })
    expect('animationData' in newLottieLayer({ id: 'l', fps: 60, src: '/lottie/fire.json' })).toBe(false)
  })
})
