import { invoke, listen, type UnlistenFn } from '@/platform'
import type { RecordingResult } from './types'

// The native recorder's commands and its tick, as the recording flow calls them.

/** A capturable display; origin in pixels of the global space. */
export interface DisplayInfo {
  id: number
  name: string
  width: number
  height: number
  originX: number
  originY: number
  isPrimary: boolean
}

export interface CropRect {
  x: number
  y: number
  width: number
  height: number
}

export interface StartOptions {
  scaleFactor?: number
  /** Display-local points. */
  crop?: CropRect
  /** Top-left corner of the crop in global logical points. */
  cropOrigin?: { x: number; y: number }
}

export const listDisplays = () => invoke<DisplayInfo[]>('screen_record_list_displays')

export async function startRecording(displayId: number, fps: number, options: StartOptions = {}): Promise<void> {
  const pageRatio = typeof window === 'undefined' ? undefined : window.devicePixelRatio
  await invoke('screen_record_start', {
    displayId,
    fps,
    scaleFactor: options.scaleFactor || pageRatio || 1,
    crop: options.crop ?? null,
    cropOriginPrimary: options.cropOrigin ?? null,
  })
}

export const stopRecording = () => invoke<RecordingResult>('screen_record_stop')

export async function cancelRecording(): Promise<void> {
  await invoke('screen_record_cancel')
}

/** Calls back with the elapsed milliseconds of every tick of the running recording. */
export function onRecordingTick(callback: (elapsedMs: number) => void): Promise<UnlistenFn> {
  return listen<{ elapsedMs: number }>('screen-record:tick', ({ payload }) => callback(payload.elapsedMs))
}
