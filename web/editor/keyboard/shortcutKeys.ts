// The editor's keyboard commands: one key press in, at most one store or player action out.
import { round } from '@/model/math'
import type { Layer } from '@/model/project'
import type { PlayerRef } from '@/motion/player'
import type { ProjectStore } from '@/store/useProjectStore'
import { dispatchEditorEvent, EDITOR_EVENTS, isEditableTarget, MAX_ZOOM, MIN_ZOOM, ZOOM_STEP, BACKGROUND_SELECTION_ID } from '@/editor/session'

export { isEditableTarget }

/** Selection id of the project background in `selectedLayerId`. */

export interface ShortcutKeyEvent {
  key: string
  code?: string
  ctrlKey: boolean
  metaKey: boolean
  altKey: boolean
  shiftKey: boolean
  target: EventTarget | null
  preventDefault(): void
}

export interface ShortcutEnv {
  store: ProjectStore
  player: PlayerRef | null
  seek(frame: number): void
  /** The camera segment the user picked; one chosen for them under the playhead is not given. */
  selectedSegmentId: string | null
  selectSegment(id: string | null): void
}

/**
 * Ctrl+S saves wherever the focus is. Fields that keep their keys to themselves stop the press
 * before it reaches the window, so the editor listens for this one key on the way down.
 */
export function isSaveKey(e: Pick<ShortcutKeyEvent, 'key' | 'code' | 'ctrlKey' | 'metaKey'>): boolean {
  if (!e.ctrlKey && !e.metaKey) return false
  const key = e.key.toLowerCase()
  return key === 's' || (!/^[a-z]$/.test(key) && e.code === 'KeyS')
}

const DIGIT_CODES: Record<string, string> = { Digit1: '1', Digit2: '2', Digit3: '3' }

/** Handles one key press of the editor; returns whether a command took it. */
export function handleShortcutKey(e: ShortcutKeyEvent, env: ShortcutEnv): boolean {
  const { store, player } = env
  const cmd = e.ctrlKey || e.metaKey
  const alt = e.altKey
  const shift = e.shiftKey
  const editable = isEditableTarget(e.target)
  const key = e.key.length === 1 ? e.key.toLowerCase() : e.key
  const project = store.project
  const selected: Layer | undefined = project?.layers.find((l) => l.id === project.selectedLayerId)
  const playhead = player ? player.getCurrentFrame() : 0
  const plain = !cmd && !alt && !shift && !editable
  const take = (run: () => void) => {
    e.preventDefault()
    run()
    return true
  }

  if (isSaveKey(e)) return take(() => void store.saveNow())
  if (cmd && !alt && !editable) {
    if (key === 'd' && selected) return take(() => store.duplicateLayer(selected.id))
    if (key === 'c' && selected) return take(() => store.copyLayer(selected.id))
    if (key === 'v' && store.clipboard) return take(() => store.pasteLayer(playhead))
    const digit = DIGIT_CODES[e.code ?? ''] ?? key
    if (!shift && (digit === '1' || digit === '2' || digit === '3')) {
      return take(() => (digit === '1' ? store.toggleSidebar() : digit === '2' ? store.toggleInspector() : store.toggleTimeline()))
    }
  }
  if (plain && key === 's') {
    if (!project?.selectedLayerId) return false
    const id = store.splitLayerAtFrame(project.selectedLayerId, round(playhead))
    if (id) e.preventDefault()
    return id !== null
  }
  if (alt && !cmd && !editable && selected && project && (e.key === 'ArrowLeft' || e.key === 'ArrowRight')) {
    return take(() => {
      const step = (shift ? 10 : 1) * (e.key === 'ArrowLeft' ? -1 : 1)
      // a layer longer than the project stays at 0 rather than going negative
      const start = Math.max(0, Math.min(project.durationInFrames - selected.durationInFrames, selected.startFrame + step))
      if (start !== selected.startFrame) store.updateLayer(selected.id, { startFrame: start })
    })
  }
  if (e.key === '?' && !cmd && !alt && !editable) return take(() => dispatchEditorEvent(EDITOR_EVENTS.openShortcuts))
  if (plain && project) {
    if (key === 't') {
      return take(() => store.selectLayer(store.addTextLayer('Your text')))
    }
    if (key === 'm' && selected?.type === 'audio') return take(() => store.updateLayer(selected.id, { volume: selected.volume > 0 ? 0 : 1 }))
  }
  if (plain && (key === 'j' || key === 'k' || key === 'l')) {
    if (!player) return false
    if (key === 'k') return take(() => player.pause())
    if (key === 'l') return take(() => player.play())
    return take(() => env.seek(Math.max(0, playhead - (project?.fps ?? 30))))
  }
  if (plain && key === 'h' && selected) return take(() => store.updateLayer(selected.id, { hidden: !selected.hidden }))
  if (plain && project && key === 'o') {
    return take(() => {
      const frame = Math.max(1, round(playhead))
      if (frame !== project.durationInFrames) store.patchProject({ durationInFrames: frame })
    })
  }
  if (plain && project && key === 'b') {
    return take(() => {
      store.selectLayer(BACKGROUND_SELECTION_ID)
      store.patchUI({ inspectorCollapsed: false })
    })
  }
  if (cmd && !alt && !shift && !editable) {
    if (key === 'f') return take(() => dispatchEditorEvent(EDITOR_EVENTS.focusLayerSearch))
    if (key === 'e') return take(() => dispatchEditorEvent(EDITOR_EVENTS.openExport))
  }
  if (cmd && shift && !alt && !editable) {
    if (key === 'r') return take(() => dispatchEditorEvent(EDITOR_EVENTS.openRecord))
    // Shift turns "." into ">" on most layouts, so the physical key counts too
    if (e.key === '.' || e.key === '>' || e.code === 'Period') return take(() => dispatchEditorEvent(EDITOR_EVENTS.stopRecord))
  }
  if (cmd && !alt && !shift && !editable && project && ['=', '+', '-', '_', '0'].includes(e.key)) {
    return take(() => {
      const zoom = project.ui.timelineZoom
      const next = e.key === '0' ? 1 : e.key === '-' || e.key === '_' ? Math.max(MIN_ZOOM, zoom / ZOOM_STEP) : Math.min(MAX_ZOOM, zoom * ZOOM_STEP)
      store.patchUI({ timelineZoom: next })
    })
  }
  if (editable || !project) return false
  if (e.key === ' ') {
    e.preventDefault()
    player?.toggle()
    return true
  }
  if (cmd || alt) return false
  return handlePlainEditKey(e, env, playhead, shift)
}

function handlePlainEditKey(e: ShortcutKeyEvent, env: ShortcutEnv, playhead: number, shift: boolean): boolean {
  const { store } = env
  const project = store.project!
  const last = project.durationInFrames - 1
  const step = shift ? 10 : 1
  const take = (run: () => void) => {
    e.preventDefault()
    run()
    return true
  }
  switch (e.key) {
    case 'ArrowLeft':
      return take(() => env.seek(Math.max(0, playhead - step)))
    case 'ArrowRight':
      return take(() => env.seek(Math.min(last, playhead + step)))
    case 'Home':
      return take(() => env.seek(0))
    case 'End':
      return take(() => env.seek(last))
  }
  const selected = project.layers.find((l) => l.id === project.selectedLayerId)
  if ((e.key === '[' || e.key === ']') && selected) {
    const { startFrame: s, durationInFrames: d } = selected
    if (e.key === '[') {
      const start = Math.max(0, Math.min(playhead, s + d - 1))
      if (start === s) return false
      return take(() => store.updateLayer(selected.id, { startFrame: start, durationInFrames: Math.max(1, d - (start - s)) }))
    }
    const length = Math.max(s + 1, playhead) - s
    if (length === d) return false
    return take(() => store.updateLayer(selected.id, { durationInFrames: length }))
  }
  if (e.key === 'Delete' || e.key === 'Backspace') {
    const layerId = project.selectedLayerId
    if (!layerId) return false
    // Only a segment the user picked goes; otherwise the key acts on the selected layer itself.
    if (env.selectedSegmentId && selected?.type === 'device' && selected.cameraSegments.some((s) => s.id === env.selectedSegmentId)) {
      return take(() => {
        store.removeCameraSegment(layerId, env.selectedSegmentId!)
        env.selectSegment(null)
      })
    }
    return take(() => {
      if (!selected?.locked) store.removeLayer(layerId)
    })
  }
  return false
}
