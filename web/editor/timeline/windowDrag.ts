/**
 * Follows the pointer on the window until its release, with text selection off meanwhile, so a
 * drag continues when the pointer leaves the timeline and ends at the first release anywhere.
 */
export function followPointer(onMove: (e: PointerEvent) => void, onUp?: () => void): void {
  const userSelect = document.body.style.userSelect
  document.body.style.userSelect = 'none'
  const up = () => {
    window.removeEventListener('pointermove', onMove)
    window.removeEventListener('pointerup', up)
    document.body.style.userSelect = userSelect
    onUp?.()
  }
  window.addEventListener('pointermove', onMove)
  window.addEventListener('pointerup', up)
}
