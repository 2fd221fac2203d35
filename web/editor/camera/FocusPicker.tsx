import { useEffect, useRef, type PointerEvent as ReactPointerEvent } from 'react'
import { DEVICE_MOCKUPS } from '@/composition/devices/deviceMockups'
import type { DeviceMockupId } from '@/model/types'
import { focusFromPointer, focusPickerSize } from './cameraTools'

export interface FocusPickerProps {
  mockup: DeviceMockupId
  focusX: number
  focusY: number
  onChange(focus: { focusX: number; focusY: number }): void
}

/** A small screen in the device's shape: press and drag to place the camera's focus. */
export function FocusPicker({ mockup, focusX, focusY, onChange }: FocusPickerProps) {
  const box = useRef<HTMLDivElement>(null)
  const stopDrag = useRef<(() => void) | null>(null)
  const size = focusPickerSize(DEVICE_MOCKUPS[mockup])

  // a drag still running when the picker goes away must not leave window listeners behind
  useEffect(() => () => stopDrag.current?.(), [])

  const setFrom = (x: number, y: number) => {
    const rect = box.current?.getBoundingClientRect()
    if (rect && rect.width > 0 && rect.height > 0) onChange(focusFromPointer({ x, y }, rect))
  }

  const onPointerDown = (e: ReactPointerEvent<HTMLDivElement>) => {
    e.preventDefault()
    stopDrag.current?.()
    setFrom(e.clientX, e.clientY)
    const move = (ev: PointerEvent) => setFrom(ev.clientX, ev.clientY)
    const up = () => stopDrag.current?.()
    stopDrag.current = () => {
      window.removeEventListener('pointermove', move)
      window.removeEventListener('pointerup', up)
      stopDrag.current = null
    }
    window.addEventListener('pointermove', move)
    window.addEventListener('pointerup', up)
  }

  return (
    <div
      ref={box}
      role="presentation"
      title="Click or drag to set focus point"
      aria-label="Focus point"
      onPointerDown={onPointerDown}
      className="relative shrink-0 cursor-crosshair touch-none select-none overflow-hidden rounded-md border border-[var(--border-default)] bg-[var(--bg-3)]"
      style={{ width: size.width, height: size.height }}
    >
      <div className="pointer-events-none absolute inset-1 rounded-[4px] bg-[var(--bg-0)]" />
      <div className="pointer-events-none absolute inset-y-0 w-px bg-white/25" style={{ left: `${focusX * 100}%` }} />
      <div className="pointer-events-none absolute inset-x-0 h-px bg-white/25" style={{ top: `${focusY * 100}%` }} />
      <span
        aria-hidden
        className="pointer-events-none absolute size-2.5 -translate-x-1/2 -translate-y-1/2 rounded-full border-2 border-white bg-[var(--track-camera)] shadow"
        style={{ left: `${focusX * 100}%`, top: `${focusY * 100}%` }}
      />
    </div>
  )
}
