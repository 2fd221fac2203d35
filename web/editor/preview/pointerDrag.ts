/** Follows the pointer on `window` from a pointer-down until it is released. */
export function startPointerDrag(
  down: { clientX: number; clientY: number },
  onMove: (ev: PointerEvent, dx: number, dy: number) => void,
  onEnd?: () => void,
): () => void {
  const move = (ev: PointerEvent) => onMove(ev, ev.clientX - down.clientX, ev.clientY - down.clientY)
  const stop = () => {
    window.removeEventListener('pointermove', move)
    window.removeEventListener('pointerup', stop)
    window.removeEventListener('pointercancel', stop)
    onEnd?.()
  }
  window.addEventListener('pointermove', move)
  window.addEventListener('pointerup', stop)
  window.addEventListener('pointercancel', stop)
  return stop
}
