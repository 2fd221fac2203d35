import { describe, expect, it } from 'vitest'
import { settingsFromProject, settingsPatch, type ProjectSettingsValues } from './projectSettings'

const values = (v: Partial<ProjectSettingsValues>): ProjectSettingsValues => ({ width: 1080, height: 1920, fps: 30, durationSec: 10, presetId: null, ...v })

describe('settingsPatch', () => {
  it.each([
    ['12.3 s at 30 fps', values({ durationSec: 12.3 }), { durationInFrames: 369 }],
    ['0.01 s is brought up to 1 s', values({ durationSec: 0.01 }), { durationInFrames: 30 }],
    ['over 600 s is brought down', values({ durationSec: 900, fps: 24 }), { durationInFrames: 14400 }],
    ['a cleared width (0) becomes 120', values({ width: 0 }), { resolution: { width: 120, height: 1920 } }],
    ['an oversized height stops at 7680', values({ height: 9000 }), { resolution: { width: 1080, height: 7680 } }],
    ['fractional pixels are stored whole', values({ width: 1080.4, height: 1919.5 }), { resolution: { width: 1080, height: 1920 } }],
    ['a not-a-number size counts as the smallest', values({ width: Number.NaN }), { resolution: { width: 120, height: 1920 } }],
  ])('%s', (_, input, expected) => {
    expect(settingsPatch(input)).toMatchObject(expected)
  })
})

describe('settingsFromProject', () => {
  it.each([
    ['1920 × 1080 opens on the first preset of that size', { width: 1920, height: 1080 }, 60, 600, { presetId: 'x-landscape', durationSec: 10 }],
    ['1080 × 1920 opens on TikTok', { width: 1080, height: 1920 }, 30, 369, { presetId: 'tiktok', durationSec: 12.3 }],
    ['a size without a preset has none', { width: 1000, height: 1000 }, 24, 100, { presetId: null, durationSec: 4.2 }],
  ])('%s', (_, resolution, fps, durationInFrames, expected) => {
    expect(settingsFromProject({ resolution, fps, durationInFrames })).toMatchObject(expected)
  })
})
