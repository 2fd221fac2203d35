import { describe, expect, it } from 'vitest'
import { createProject } from '@/model/project'
import type { Project } from '@/model/project'
import { durationLabel, keepUnchanged, layerCountLabel, nextProjectName, renamedTo, searchProjects, shownTagline, splitLibrary } from './library'

const named = (name: string, extra: Partial<Project> = {}): Project => ({ ...createProject(name), ...extra })

describe('project library lists', () => {
  const demo = named('Product demo copy')
  const launch = named('Launch')
  const template = named('Launch template', { isTemplate: true })

  it('splits templates from projects in list order', () => {
    expect(splitLibrary([demo, template, launch])).toEqual({ userTemplates: [template], ownProjects: [demo, launch] })
  })

  it.each([
    ['', ['Product demo copy', 'Launch']],
    ['   ', ['Product demo copy', 'Launch']],
    ['DEMO', ['Product demo copy']],
    ['  demo ', ['Product demo copy']],
    ['x', []],
  ])('search %j', (query, names) => {
    expect(searchProjects([demo, launch], query).map((p) => p.name)).toEqual(names)
  })

  it('numbers a new project past everything listed, templates included', () => {
    expect(nextProjectName(undefined)).toBe('Project 1')
    expect(nextProjectName([demo, template, launch])).toBe('Project 4')
  })
})

describe('rename answers', () => {
  it.each([
    [null, undefined],
    ['', undefined],
    ['   ', undefined],
    ['Launch', undefined],
    [' Launch ', undefined],
    ['  New  ', 'New'],
  ])('%j → %j', (answer, expected) => {
    expect(renamedTo('Launch', answer)).toBe(expected)
  })
})

describe('card labels', () => {
  it.each([
    [600, 60, '10.0s'],
    [45, 30, '1.5s'],
    [1, 60, '0.0s'],
  ])('%i frames at %i fps read %s', (durationInFrames, fps, text) => {
    expect(durationLabel({ durationInFrames, fps })).toBe(text)
  })

  it('counts layers in the singular only for one', () => {
    expect([0, 1, 2].map(layerCountLabel)).toEqual(['0 layers', '1 layer', '2 layers'])
  })

  it('shows the default tagline when none or an empty one is stored', () => {
    expect(shownTagline({}, 'My template')).toBe('My template')
    expect(shownTagline({ templateMeta: { tagline: '', accent: '#fff' } }, 'My template')).toBe('My template')
    expect(shownTagline({ templateMeta: { tagline: 'Ship it', accent: '#fff' } }, 'My template')).toBe('Ship it')
  })
})

describe('keepUnchanged', () => {
  it('keeps the shown object of a project whose stamp did not move, in the fresh order', () => {
    const a = named('A', { id: 'a', updatedAt: 1 })
    const b = named('B', { id: 'b', updatedAt: 1 })
    const freshA = { ...a }
    const renamedB = { ...b, name: 'B2', updatedAt: 2 }
    const c = named('C', { id: 'c', updatedAt: 3 })
    const kept = keepUnchanged([a, b], [c, renamedB, freshA])
    expect(kept[0]).toBe(c)
    expect(kept[1]).toBe(renamedB)
    expect(kept[2]).toBe(a)
    expect(keepUnchanged(undefined, [freshA])[0]).toBe(freshA)
  })
})
