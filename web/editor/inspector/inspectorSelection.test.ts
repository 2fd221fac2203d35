import { describe, expect, it } from 'vitest'
import { newShapeLayer, newTextLayer } from '@/model/layerDefaults'
import { testCameraSegment, testDevice, testProject } from '@/model/testing/fixtures'
import type { BackgroundSegment, Project } from '@/model/project'
import { headerDotColor, inspectorTitle, inspectorView, layerKindLabel, trackColorKey } from './inspectorSelection'
import { PROJECT_TIPS, formatSummaryDuration } from './projectSummary'

const segment: BackgroundSegment = {
  id: 'seg',
  startFrame: 0,
  durationInFrames: 120,
  background: { kind: 'solid', color: '#000' },
  rampInFrames: 0,
  rampOutFrames: 0,
  easing: 'linear',
}
const device = testDevice({ id: 'd', name: 'Device' })
const project = (over: Partial<Project> = {}) => testProject({ layers: [device], backgroundSegments: [segment], ...over })

describe('inspector selection', () => {
  it.each([
    ['a selected segment beats the background', project({ selectedLayerId: '__background__' }), 'seg', 'Background segment'],
    ['a segment id that names nothing falls through', project({ selectedLayerId: '__background__' }), 'gone', 'Background'],
    ['a device layer', project({ selectedLayerId: 'd' }), null, 'App scene · Device'],
    ['an unknown layer id', project({ selectedLayerId: 'nope' }), null, 'Project'],
    ['nothing selected', project({ selectedLayerId: null }), null, 'Project'],
  ])('%s', (_, p, segmentId, title) => {
    expect(inspectorTitle(inspectorView(p, segmentId))).toBe(title)
  })

  it('colours the header dot after the selected layer, even under a segment panel', () => {
    expect(headerDotColor(device)).toBe('#3B82F6')
    expect(headerDotColor(undefined)).toBe('var(--track-bg)')
  })

  it.each([
    ['device', 'device', 'App scene'],
    ['screen-recording', 'bg', 'Screen recording'],
    ['lottie', 'fx', 'Lottie'],
    ['transition', 'fx', 'Transition'],
    ['sticker', 'bg', 'sticker'],
  ])('%s: colour %s, label %s', (type, key, label) => {
    expect(trackColorKey(type)).toBe(key)
    expect(layerKindLabel(type)).toBe(label)
  })
})

describe('project summary', () => {
  it.each([
    [600, 60, '0:10.00'],
    [4530, 60, '1:15.50'],
    [1, 30, '0:00.03'],
    [0, 0, '0:00.00'],
  ])('%i frames at %i fps → %s', (frames, fps, text) => {
    expect(formatSummaryDuration(frames, fps)).toBe(text)
  })

  const done = (p: Project) => PROJECT_TIPS.map((t) => t.isDone(p))
  const text = (startFrame: number) => ({ ...newTextLayer({ id: 't', fps: 60 }), startFrame })

  it('marks each tip by its own rule', () => {
    const empty = testProject({ fps: 60, background: { kind: 'solid', color: '#000' }, backgroundSegments: [], layers: [] })
    expect(done(empty)).toEqual([false, false, false, false])
    expect(done({ ...empty, layers: [text(119)] })[1]).toBe(true)
    expect(done({ ...empty, layers: [text(120)] })[1]).toBe(false)
    expect(done({ ...empty, layers: [newShapeLayer({ id: 's', fps: 60 })] })).toEqual([false, false, false, false])
    expect(done({ ...empty, background: { kind: 'gradient', angle: 0, stops: [] } })[2]).toBe(true)
    expect(done({ ...empty, backgroundSegments: [segment] })[2]).toBe(true)
    expect(done({ ...empty, layers: [device] })).toEqual([true, false, false, false])
    expect(done({ ...empty, layers: [{ ...device, cameraSegments: [testCameraSegment()] }] })[3]).toBe(true)
  })
})
