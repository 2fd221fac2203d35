import { describe, expect, it } from 'vitest'
import { newVideoLayer } from '@/model/layerDefaults'
import { createProject, type Project } from '@/model/project'
import {
  exportDurationLabel,
  exportFileName,
  exportProgressLabel,
  exportResolutionOptions,
  exportSize,
  formatEstimate,
  pictureDetail,
  type PictureDetail,
} from './exportSettings'

const project = createProject('Estimate', { width: 1080, height: 1920 })
const video = newVideoLayer({ id: 'v', assetId: 'a', name: 'Clip', durationInFrames: 60 })
const photo = { kind: 'effect', effect: { kind: 'image-bg', url: '/backgrounds/abstract/amber-bokeh.jpg', blur: 0 } } as Project['background']

describe('export size estimate', () => {
  // The figures themselves are checked against real exports in e2e/export/sizeEstimate.e2e.test.ts.
  it.each<[string, Partial<Project>, PictureDetail]>([
    ['text on a solid colour', {}, 'flat'],
    ['a photo background', { background: photo }, 'detailed'],
    ['a photo in a background segment', { backgroundSegments: [{ id: 's', startFrame: 0, durationInFrames: 60, background: photo, rampInFrames: 0, rampOutFrames: 0, easing: 'linear' }] }, 'detailed'],
    ['a clip', { layers: [video] }, 'detailed'],
    ['a hidden clip', { layers: [{ ...video, hidden: true }] }, 'flat'],
  ])('%s makes a %s picture', (_, over, detail) => {
    expect(pictureDetail({ ...project, ...over })).toBe(detail)
  })

  it.each([
    [0.0004, '~1 KB'],
    [0, '~1 KB'],
    [0.5, '~512 KB'],
    [0.99999, '~1024 KB'],
    [1, '~1.0 MB'],
    [9.96, '~10.0 MB'],
    [10, '~10 MB'],
    [326.3, '~326 MB'],
  ])('%s MiB reads %s', (mb, shown) => {
    expect(formatEstimate(mb)).toBe(shown)
  })
})

describe('export size and choices', () => {
  it.each([
    ['1080p', 1080, 1920, 1080, 1920],
    ['4k', 1080, 1920, 2160, 3840],
    ['1080p', 886, 1920, 1080, 2340],
    ['source', 361, 641, 362, 642],
    ['1080p', 1920, 1080, 1920, 1080],
  ] as const)('%s of %s×%s is %s×%s', (choice, width, height, w, h) => {
    expect(exportSize(choice, { width, height })).toEqual({ width: w, height: h })
  })

  it('orients the resolution hints after the project', () => {
    expect(exportResolutionOptions({ width: 1080, height: 1080 }).map((o) => o.hint)).toEqual(['1080×1920', '2160×3840', 'Project size'])
    expect(exportResolutionOptions({ width: 1920, height: 1080 }).map((o) => o.hint)).toEqual(['1920×1080', '3840×2160', 'Project size'])
  })
})

describe('export labels and names', () => {
  const at = new Date(Date.UTC(2026, 2, 5, 14, 7, 9, 321))
  it.each([
    ['My Promo!', 'mp4', 'my-promo--2026-03-05T14-07-09.mp4'],
    ['', 'mp4', 'vellorand-2026-03-05T14-07-09.mp4'],
    ['Été  2026 / v2', 'gif', '-t-2026-v2-2026-03-05T14-07-09.gif'],
    ['keep_under-score', 'gif', 'keep_under-score-2026-03-05T14-07-09.gif'],
  ] as const)('%j as %s is %s', (name, format, file) => {
    expect(exportFileName({ name }, format, at)).toBe(file)
  })

  it.each([
    ['idle', 0, 0, 300, 'Starting renderer…'],
    ['running', 0, 0, 300, 'Starting renderer…'],
    ['running', 0.5, 150, 300, 'Rendering · 150/300 frames · 50%'],
    ['running', 0.996, 299, 300, 'Rendering · 299/300 frames · 100%'],
    ['done', 1, 300, 300, 'Done'],
    ['error', 0.4, 120, 300, 'Failed'],
  ] as const)('%s at %s (%s/%s) reads %s', (phase, percent, rendered, total, label) => {
    expect(exportProgressLabel(phase, percent, rendered, total)).toBe(label)
  })

  it('shows the duration at the project rate', () => {
    expect(exportDurationLabel({ durationInFrames: 600, fps: 60 })).toBe('· 10.0s · 60 fps')
    expect(exportDurationLabel({ durationInFrames: 100, fps: 25 })).toBe('· 4.0s · 25 fps')
  })
})
