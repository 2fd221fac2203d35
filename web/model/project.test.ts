import { describe, expect, it } from 'vitest'
import { newId, newShortUuid } from './ids'
import { createProject, projectDuration } from './project'

describe('createProject', () => {
  it('fills the documented defaults and nothing optional', () => {
    const before = Date.now()
    const p = createProject()
    expect(p).toMatchObject({
      name: 'Untitled',
      fps: 60,
      durationInFrames: 600,
      resolution: { width: 1080, height: 1920 },
      background: {
        kind: 'gradient',
        angle: 135,
        stops: [
          { offset: 0, color: '#ff6b6b' },
          { offset: 1, color: '#feca57' },
        ],
      },
      backgroundSegments: [],
      layers: [],
      selectedLayerId: null,
      ui: {
        sidebarWidth: 256,
        inspectorWidth: 320,
        timelineHeight: 288,
        timelineZoom: 1,
        sidebarCollapsed: false,
        inspectorCollapsed: false,
        timelineCollapsed: false,
      },
    })
    expect(p.createdAt).toBe(p.updatedAt)
    expect(p.createdAt).toBeGreaterThanOrEqual(before)
    for (const key of ['locked', 'isTemplate', 'templateMeta']) expect(key in p).toBe(false)
  })

  it('takes a name and resolution, and never shares mutable parts between projects', () => {
    const size = { width: 1920, height: 1080 }
    const a = createProject('Launch', size)
    const b = createProject()
    expect(a.name).toBe('Launch')
    expect(a.resolution).toEqual(size)
    expect(a.resolution).not.toBe(size)
    expect(a.id).not.toBe(b.id)
    expect(a.ui).not.toBe(b.ui)
    expect(a.background).not.toBe(b.background)
    a.ui.sidebarWidth = 400
    expect(createProject().ui.sidebarWidth).toBe(256)
  })
})

describe('projectDuration', () => {
  const layer = (startFrame: number, durationInFrames: number) => ({ startFrame, durationInFrames })
  it.each([
    ['no layers', 600, [], 600],
    ['a layer past the end', 600, [layer(300, 600)], 900],
    ['layers inside', 600, [layer(0, 100), layer(500, 100)], 600],
    ['an empty length', 0, [], 1],
  ])('%s', (_, durationInFrames, layers, expected) => {
    expect(projectDuration({ durationInFrames, layers })).toBe(expected)
  })
})

describe('identifiers', () => {
  it('newId is lower-case base 36 and unique', () => {
    const ids = Array.from({ length: 200 }, newId)
    for (const id of ids) expect(id).toMatch(/^[0-9a-z]{9,17}$/)
    expect(new Set(ids).size).toBe(ids.length)
  })

  it('newShortUuid is the head of a v4 uuid', () => {
    expect(newShortUuid()).toMatch(/^[0-9a-f]{8}-[0-9a-f]{3}$/)
  })
})
