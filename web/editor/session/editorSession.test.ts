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
    const session = createEditorSession({ selection: { camera: 'c1', bg: 'b1' } })
    act(session)
    expect(session.get().selection).toEqual(expected)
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
    session.selectCameraSegment('c')
    expect(calls).toBe(3)
    stop()
    session.setFrame(13)
    expect(calls).toBe(3)
  })
})
