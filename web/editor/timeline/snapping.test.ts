import { describe, expect, it } from 'vitest'
import { newTextLayer, newVideoLayer } from '@/model/layerDefaults'
import type { BackgroundSegment, Layer } from '@/model/project'
import { testCameraSegment, testDevice, testProject } from '@/model/testing/fixtures'
import { dragStep, segmentMinDuration, trimmedStart, type DragStepInput } from './dragMath'
import { backgroundSegmentSnapTargets, buildSnapTargets, cameraSegmentSnapTargets, snapFrame, type SnapTarget } from './snapping'

const px60 = 40 / 60 // zoom 1, 60 fps

describe('snapFrame', () => {
  const clipEnd: SnapTarget = { frame: 100, kind: 'clip-end', layerId: 'x' }
  it.each([
    // frame, pxPerFrame, snapped frame
    [91, px60, 100],
    [90, px60, 90],
    [99.5, (40 * 8) / 30, 100],
    [99.4, (40 * 8) / 30, 99.4],
    [95, 0, 95],
  ])('frame %f at %f px per frame gives %f', (frame, pxPerFrame, snapped) => {
    expect(snapFrame(frame, [clipEnd], pxPerFrame).frame).toBe(snapped)
  })

  it('gives a tie to the earlier target', () => {
    const targets: SnapTarget[] = [
      { frame: 0, kind: 'project-start' },
      { frame: 10, kind: 'playhead' },
    ]
    expect(snapFrame(5, targets, 1).hit?.kind).toBe('project-start')
  })
})

describe('snap targets', () => {
  it('lists the project, layers with their camera segments and ramps, then background segments', () => {
    const device = testDevice({ startFrame: 20, cameraSegments: [testCameraSegment({ id: 'cam', startFrame: 5, durationInFrames: 10 })] })
    const textLayer = newTextLayer({ id: 'title', fps: 60 })
    const title: Layer = { ...textLayer, startFrame: 100, durationInFrames: 60, intro: { effect: 'fade', durationInFrames: 10, easing: 'linear' }, outro: { ...textLayer.outro, durationInFrames: 0 } }
    const bgSegment = { id: 'bg', startFrame: 300, durationInFrames: 30 } as BackgroundSegment
    const project = testProject({ durationInFrames: 600, layers: [device, title], backgroundSegments: [bgSegment] })
    const list = (targets: SnapTarget[]) => targets.map((t) => `${t.kind}@${t.frame}${t.layerId ? `:${t.layerId}` : ''}`)
    expect(list(buildSnapTargets(project, 41.6, 'none'))).toEqual([
      'project-start@0', 'project-end@600', 'playhead@42',
      'clip-start@20:dev', 'clip-end@120:dev', 'clip-start@25:cam', 'clip-end@35:cam',
      'clip-start@100:title', 'clip-end@160:title', 'ramp-in-end@110:title',
      'clip-start@300:bg', 'clip-end@330:bg',
    ])
    expect(list(buildSnapTargets(project, 0, 'dev')).some((t) => t.includes(':cam'))).toBe(false)
  })

  it('gives segments their own neighbours only', () => {
    const other = testCameraSegment({ id: 'o', startFrame: 40, durationInFrames: 20, rampInFrames: 5, rampOutFrames: 0 })
    const self = testCameraSegment({ id: 's', startFrame: 0, durationInFrames: 10 })
    const device = testDevice({ startFrame: 10, cameraSegments: [self, other] })
    const project = testProject({ layers: [device, { ...newVideoLayer({ id: 'v', assetId: 'a', name: 'v', durationInFrames: 9 }) }] })
    expect(cameraSegmentSnapTargets(project, 0, device, self).slice(3).map((t) => t.frame)).toEqual([10, 110, 50, 70, 55])
    const bgs = [{ id: 'a', startFrame: 0, durationInFrames: 10, rampInFrames: 0, rampOutFrames: 3 }, { id: 'b', startFrame: 20, durationInFrames: 10, rampInFrames: 0, rampOutFrames: 0 }] as BackgroundSegment[]
    expect(backgroundSegmentSnapTargets(testProject({ backgroundSegments: bgs }), 0, bgs[1]).slice(3).map((t) => t.frame)).toEqual([0, 10, 7])
  })
})

describe('dragStep', () => {
  const base: DragStepInput = { mode: 'move', start: 200, duration: 100, deltaFrames: 0, pxPerFrame: 1, bounds: { minStart: 0, maxEnd: 600 }, minDuration: 1, snapTargets: [], noSnap: false }
  const at = (frame: number): SnapTarget => ({ frame, kind: 'clip-start', layerId: 'o' })

  it.each([
    // name, input overrides, start, length, hint
    ['move snaps the nearer edge', { deltaFrames: 0, snapTargets: [at(197), at(302)] }, 202, 100, 302],
    ['move tie goes to the start edge', { deltaFrames: 0, snapTargets: [at(197), at(303)] }, 197, 100, 197],
    ['alt places the bar at the rounded pointer', { deltaFrames: 3.4, noSnap: true, snapTargets: [at(200)] }, 203, 100, null],
    ['move past the end stops at the end', { deltaFrames: 450 }, 500, 100, null],
    ['a clip longer than the project stays at 0', { duration: 700, deltaFrames: 30 }, 0, 700, null],
    ['resize-start keeps the right end when it snaps', { mode: 'resize-start', deltaFrames: 47, snapTargets: [at(250)] }, 250, 50, 250],
    ['resize-start past the right end leaves one frame', { mode: 'resize-start', deltaFrames: 180 }, 299, 1, null],
    ['resize-start before the bound keeps the right end', { mode: 'resize-start', deltaFrames: -260 }, 0, 300, null],
    ['resize-end snaps and stops at the bound', { mode: 'resize-end', deltaFrames: 500 }, 200, 400, null],
    ['resize-end keeps the minimum length', { mode: 'resize-end', deltaFrames: -500, minDuration: 23 }, 200, 23, null],
  ] as const)('%s', (_name, over, start, length, hint) => {
    expect(dragStep({ ...base, ...over })).toEqual({ startFrame: start, durationInFrames: length, snapHint: hint })
  })

  it('shows the snapped target even when the bounds move the bar off it', () => {
    const r = dragStep({ ...base, deltaFrames: 398, snapTargets: [at(601)] })
    expect(r).toEqual({ startFrame: 500, durationInFrames: 100, snapHint: 601 })
  })

  it('derives the media offset from the drag’s start, whatever the path', () => {
    expect(trimmedStart(10, 100, 130)).toBe(40)
    expect(trimmedStart(10, 100, 50)).toBe(0)
    // back where it started: the offset is the one it started with
    expect(trimmedStart(10, 100, 100)).toBe(10)
  })

  it.each([
    [10, 12, 23],
    [0, 0, 4],
  ])('a segment with ramps %i and %i is at least %i frames', (rampInFrames, rampOutFrames, min) => {
    expect(segmentMinDuration({ rampInFrames, rampOutFrames })).toBe(min)
  })
})
