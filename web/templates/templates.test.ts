import { describe, expect, it, vi } from 'vitest'
import { migrateProject } from '@/model/migrate'
import { composeTemplateProject } from '@/model/retime'
import type { Project } from '@/model/project'
import { findBlock } from './blocks'
import { GLOBAL_TEMPLATES } from './globalTemplates'
import { instantiateGlobalTemplate, newProjectId, projectOrientation, templateToProject } from './instantiate'
import { previewFrame } from './previewFrame'
import { SAMPLE_TEMPLATES } from './samples'
import { SEQUENCE_TEMPLATES } from './sequenceTemplates'

const global = (slug: string) => GLOBAL_TEMPLATES.find((t) => t.slug === slug)!.project

describe('SEQUENCE_TEMPLATES', () => {
  it('every step names a built-in block', () => {
    expect(SEQUENCE_TEMPLATES.map((t) => t.id)).toEqual([
      'tpl-opening-title', 'tpl-logo-open', 'tpl-launch-promo', 'tpl-product-demo',
      'tpl-aurora-launch', 'tpl-editorial-story', 'tpl-luxe-reveal', 'tpl-chrome-metrics',
    ])
    for (const t of SEQUENCE_TEMPLATES) for (const step of t.sequence) expect(findBlock(step.blockId), step.blockId).toBeDefined()
  })

  it('launch promo composes to 470 frames of its four blocks, ending with the end card at 320', () => {
    const p = global('launch-promo')
    const blocks = ['counting-pill', 'big-headline', 'streak-list', 'end-card'].map((id) => findBlock(id)!)
    expect(p).toMatchObject({ id: 'tpl-launch-promo', durationInFrames: 470, isTemplate: true, fps: 60 })
    expect(p.templateMeta).toEqual({ tagline: 'Counting pill, headline, streak list', accent: '#A3E635' })
    expect(p.layers).toHaveLength(blocks.reduce((n, b) => n + b.layers.length, 0))
    // placed copies under fresh ids
    expect(p.layers.some((l) => l.id.includes(':'))).toBe(false)
    expect(p.layers.at(-1)!.startFrame).toBe(320 + 16)
  })

  it('a step naming an unknown block is skipped', () => {
    const t = { ...SEQUENCE_TEMPLATES[0], sequence: [{ blockId: 'missing', atFrame: 0 }, { blockId: 'title-card', atFrame: 10 }] }
    expect(composeTemplateProject(t, findBlock).durationInFrames).toBe(160)
  })
})

describe('GLOBAL_TEMPLATES', () => {
  it('holds the 8 sequence templates and 6 samples merged by slug, sorted', () => {
    expect(GLOBAL_TEMPLATES.map((t) => t.slug)).toEqual([
      'aurora-launch', 'chrome-metrics', 'cinematic-trailer', 'download', 'editorial-story', 'landing-hero', 'launch-promo',
      'logo-open', 'luxe-reveal', 'minimal-reveal', 'opening-title', 'product-demo', 'welcome-ge5ym',
    ])
    // the sample document wins over the sequence template of the same slug
    expect(global('product-demo')).toBe(SAMPLE_TEMPLATES.find((s) => s.slug === 'product-demo')!.project)
    expect(global('product-demo').name).toBe('Product demo copy')
  })
})

describe('SAMPLE_TEMPLATES', () => {
  it.each([
    ['cinematic-trailer', 'Cinematic Trailer', 1920, 1080, 660, 0, 6, true],
    ['download', 'download', 1080, 1920, 1200, 1, 8, true],
    ['landing-hero', 'Landing Hero', 1920, 1080, 600, 1, 5, true],
    ['minimal-reveal', 'Minimal Reveal', 1080, 1920, 600, 1, 3, true],
    ['product-demo', 'Product demo copy', 1080, 1920, 690, 0, 11, false],
    ['welcome-ge5ym', 'Welcome', 1080, 1920, 2567, 3, 12, true],
  ])('%s: %s, %i×%i, %i frames, %i segments, %i layers', (slug, name, width, height, frames, segments, layers, isTemplate) => {
    const p = SAMPLE_TEMPLATES.find((s) => s.slug === slug)!.project
    expect(p).toMatchObject({ name, resolution: { width, height }, fps: 60, durationInFrames: frames, isTemplate })
    expect(p.backgroundSegments).toHaveLength(segments)
    expect(p.layers).toHaveLength(layers)
  })

  it('are complete documents: migration finds nothing to fill in', () => {
    for (const { slug, project } of SAMPLE_TEMPLATES) expect(migrateProject(structuredClone(project)), slug).toEqual(project)
  })

  it('link what they group: parents, device videos and the selected layer exist', () => {
    for (const { project } of SAMPLE_TEMPLATES) {
      const ids = new Set(project.layers.map((l) => l.id))
      for (const l of project.layers) {
        if (l.parentLayerId) expect(ids).toContain(l.parentLayerId)
        if (l.type === 'device') for (const v of l.videoLayerIds) expect(ids).toContain(v)
      }
      if (project.selectedLayerId && project.selectedLayerId !== '__background__') expect(ids).toContain(project.selectedLayerId)
    }
  })
})

describe('instantiation', () => {
  const template = (name: string): Project => ({ ...global('launch-promo'), name })

  it.each([
    ['Launch promo Template', 'Launch promo'],
    ['Launch promo template', 'Launch promo'],
    ['template', 'template'],
    ['  Template  ', '  Template  '],
    ['MyTemplate', 'My'],
    ['Templates of joy', 'Templates of joy'],
    ['Launch template copy', 'Launch template copy'],
  ])('%j becomes %j', (name, expected) => {
    expect(instantiateGlobalTemplate(template(name)).name).toBe(expected)
    expect(templateToProject(template(name)).name).toBe(expected)
  })

  it('a built-in template becomes an unlocked project under a new id, keeping everything else', () => {
    vi.useFakeTimers({ now: 1_800_000_000_000 })
    try {
      const welcome = { ...global('welcome-ge5ym'), locked: true }
      const p = instantiateGlobalTemplate(welcome)
      expect(p.id).not.toBe(welcome.id)
      expect(p).toMatchObject({ name: 'Welcome', isTemplate: false, locked: false, createdAt: 1_800_000_000_000, updatedAt: 1_800_000_000_000 })
      expect(p).not.toHaveProperty('templateMeta')
      expect(p.selectedLayerId).toBe('__background__')
      expect(p.ui).toEqual(welcome.ui)
      expect(p.layers).toEqual(welcome.layers)
      // a deep copy: editing the project leaves the template as it was
      p.layers[0].name = 'changed'
      expect(welcome.layers[0].name).toBe('Area.mp4')
      expect(instantiateGlobalTemplate(welcome).id).not.toBe(p.id)
    } finally {
      vi.useRealTimers()
    }
  })

  it('a duplicated user template keeps its id and content', () => {
    const copy = { ...global('download'), id: 'copy-1', name: 'Launch template copy' }
    const p = templateToProject(copy)
    expect(p).toMatchObject({ id: 'copy-1', isTemplate: false, locked: false })
    expect(p).not.toHaveProperty('templateMeta')
    expect(p.layers).toBe(copy.layers)
  })

  it('new ids are UUIDs, or the time and random digits without one', () => {
    expect(newProjectId()).toMatch(/^[0-9a-f-]{36}$/)
    vi.stubGlobal('crypto', {})
    try {
      expect(newProjectId()).toMatch(/^\d{13}-[0-9a-z]+$/)
    } finally {
      vi.unstubAllGlobals()
    }
  })

  it.each([
    [1080, 1920, 'portrait'],
    [1080, 1080, 'portrait'],
    [1920, 886, 'landscape'],
  ])('%i×%i is %s', (width, height, orientation) => {
    expect(projectOrientation({ resolution: { width, height } })).toBe(orientation)
  })
})

describe('previewFrame', () => {
  it.each([
    [150, 75],
    [1, 0],
    [2, 1],
    [3, 1],
    [0, 0],
  ])('a project of %i frames previews frame %i', (frames, frame) => {
    expect(previewFrame(frames)).toBe(frame)
  })
})
