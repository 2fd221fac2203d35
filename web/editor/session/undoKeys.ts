/** The parts of a key event that decide an undo or redo. */
export interface UndoKeyEvent {
  key: string
  code?: string
  ctrlKey: boolean
  metaKey: boolean
  shiftKey: boolean
  target: EventTarget | null
}

/** True while the focus is where typing goes: an input, a text area, a list box or editable content. */
export function isEditableTarget(target: EventTarget | null): boolean {
  const el = target as (HTMLElement & { isContentEditable?: boolean }) | null
  if (!el || typeof el !== 'object' || !('tagName' in el)) return false
  return el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT' || el.isContentEditable === true
}

/** The Latin letter of a key, falling back to the physical key on other layouts ("я" on KeyZ is z). */
function latinLetter(key: string, code?: string): string {
  const k = key.toLowerCase()
  if (/^[a-z]$/.test(k)) return k
  const m = /^Key([A-Z])$/.exec(code ?? '')
  return m ? m[1].toLowerCase() : k
}

/** "undo", "redo" or null for a key press; fields keep their own undo. */
export function undoActionFor(e: UndoKeyEvent): 'undo' | 'redo' | null {
  if (!e.ctrlKey && !e.metaKey) return null
  const letter = latinLetter(e.key, e.code)
  const action = letter === 'z' ? (e.shiftKey ? 'redo' : 'undo') : letter === 'y' ? 'redo' : null
  if (!action || isEditableTarget(e.target)) return null
  return action
}
