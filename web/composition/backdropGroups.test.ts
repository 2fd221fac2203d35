import { describe, expect, it } from 'vitest'
import { newBlurLayer, newShapeLayer, newTextLayer, newTransitionLayer } from '@/model/layerDefaults'
import type { Layer } from '@/model/project'
import { backdropGroups } from './backdropGroups'

const text = (id: string): Layer => newTextLayer({ id, fps: 30 })
const blur = (id: string, blurRadius = 24): Layer => ({ ...newBlurLayer({ id, fps: 30 }), blurRadius })
const focus = (id: string, focusBlur?: number): Layer => ({ ...newShapeLayer({ id, fps: 30 }), mode: 'focus', focusBlur })
const fade = (id: string): Layer => newTransitionLayer({ id, fps: 30, direction: 'in' })

describe('backdropGroups', () => {
  const ids = (layers: Layer[]) => layers.map((l) => l.id)
  it.each([
    { name: 'no backdrop layer', layers: [text('a'), fade('f')], groups: [], rest: ['a', 'f'] },
    { name: 'a blur box closes the run under it', layers: [text('a'), blur('b'), fade('f')], groups: [['a', 'b']], rest: ['f'] },
    { name: 'each blur box its own group', layers: [blur('b1'), text('t'), blur('b2'), text('u')], groups: [['b1'], ['t', 'b2']], rest: ['u'] },
    { name: 'a focus with blur counts, one without does not', layers: [focus('s', 8), text('t'), focus('n')], groups: [['s']], rest: ['t', 'n'] },
    { name: 'a blur box of radius 0 frosts nothing', layers: [blur('b', 0), fade('f')], groups: [], rest: ['b', 'f'] },
    { name: 'a blur box on top leaves nothing over it', layers: [text('a'), blur('b')], groups: [['a', 'b']], rest: [] },
  ])('$name', ({ layers, groups, rest }) => {
    const split = backdropGroups(layers)
    expect(split.groups.map(ids)).toEqual(groups)
    expect(ids(split.rest)).toEqual(rest)
  })
})
