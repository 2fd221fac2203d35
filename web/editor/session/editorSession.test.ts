import { describe, expect, it } from 'vitest'
import { createEditorSession, type EditorSession } from './editorSession'

describe('editor session', () => {
  it.each<[string, (s: EditorSession) => void, { camera: string | null; bg: string | null }]>([
    ['a camera segment clears the background one', (s) => s.selectCameraSegment('c2'), { camera: 'c2', bg: null }],
    ['a background segment clears the camera one', (s) => s.selectBgSegment('b2'), { camera: null, bg: 'b2' }],
    ['clearing the camera segment keeps the background one', (s) => s.selectCameraSegment(null), { camera: null, bg: 'b1' }],
    ['clearing the background segment keeps the camera one', (s) => s.selectBgSegment(null), { camera: 'c1', bg: null }],
    ['clear drops both', (s) => s.clearSegmentSelection(), { camera: null, bg: null }],
  ])('%s', (_, act, expected) => {
    // both set at once cannot come from the actions; it shows which side each one clears
    const session = createEditorSession({ selection: { camera: 'c1', bg: 'b1', pick: 0 } })
    act(session)
    expect(session.get().selection).toMatchObject(expected)
  })

  it('counts each camera segment the user picks; one chosen for the user, or none, is pick 0', () => {
    const session = createEditorSession()
    session.selectCameraSegment('a')
    const first = session.get().selection.pick
    session.selectCameraSegment('a')
    expect(session.get().selection.pick).toBeGreaterThan(first)
    session.selectCameraSegment('b', false)
    expect(session.get().selection).toEqual({ camera: 'b', bg: null, pick: 0 })
    session.selectCameraSegment('a')
    session.selectBgSegment(null)
    expect(session.get().selection.pick).toBeGreaterThan(0)
    session.selectBgSegment('g')
    expect(session.get().selection).toEqual({ camera: null, bg: 'g', pick: 0 })
  })

  it('tells its readers only about changes, and keeps the selection object while the frame moves', () => {
    const session = createEditorSession()
    let calls = 0
    const stop = session.subscribe(() => calls++)
    const selection = session.get().selection
    session.setFrame(0)
    session.setPlaying(false)
    session.clearSegmentSelection()
    expect(calls).toBe(0)
    session.setFrame(12)
    session.setPlaying(true)
    expect(calls).toBe(2)
    expect(session.get()).toMatchObject({ currentFrame: 12, playing: true })
    expect(session.get().selection).toBe(selection)
    session.selectCameraSegment('c')
    session.clearSegmentSelection()
    session.clearSegmentSelection()
    expect(calls).toBe(4)
    stop()
    session.setFrame(13)
    expect(calls).toBe(4)
  })
})
