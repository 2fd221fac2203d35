import { describe, expect, it } from 'vitest'
import { resizedSize, type ResizeEdge } from './resizeGeometry'
import { undoActionFor, type UndoKeyEvent } from './undoKeys'

const el = (tagName: string, isContentEditable = false) => ({ tagName, isContentEditable }) as unknown as EventTarget
const key = (e: Partial<UndoKeyEvent>): UndoKeyEvent => ({ key: 'z', ctrlKey: true, metaKey: false, shiftKey: false, target: el('DIV'), ...e })

describe('undoActionFor', () => {
  it.each<[string, Partial<UndoKeyEvent>, 'undo' | 'redo' | null]>([
    ['Ctrl+Z', {}, 'undo'],
    ['Meta+Z', { ctrlKey: false, metaKey: true }, 'undo'],
    ['Ctrl+Shift+Z', { key: 'Z', shiftKey: true }, 'redo'],
    ['Ctrl+Y', { key: 'y' }, 'redo'],
    ['Z alone', { ctrlKey: false }, null],
    ['Ctrl+X', { key: 'x' }, null],
    ['Ctrl+Z on a Russian layout', { key: 'я', code: 'KeyZ' }, 'undo'],
    ['Ctrl+Z in a text input', { target: el('INPUT') }, null],
    ['Ctrl+Z in a text area', { target: el('TEXTAREA') }, null],
    ['Ctrl+Z in editable content', { target: el('DIV', true) }, null],
  ])('%s', (_, e, expected) => {
    expect(undoActionFor(key(e))).toBe(expected)
  })
})

describe('resizedSize', () => {
  it.each<[string, ResizeEdge, number, number, number]>([
    ['layers panel dragged 1000 px right stops at its maximum', 'right', 256, 1000, 480],
    ['inspector dragged left widens', 'left', 320, -100, 420],
    ['timeline dragged up grows', 'top', 288, -50, 338],
    ['timeline dragged far down stops at its minimum', 'top', 288, 500, 180],
    ['bottom edge dragged down grows', 'bottom', 200, 30, 230],
  ])('%s', (_, edge, initial, delta, expected) => {
    const [min, max] = edge === 'right' ? [200, 480] : edge === 'left' ? [240, 560] : [180, 600]
    expect(resizedSize(edge, initial, 500, 500 + delta, min, max)).toBe(expected)
  })
})
