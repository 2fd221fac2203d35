// Tailwind classes of the timeline's bars and dots, by layer type and camera category.
import type { CameraCategoryId, LayerType } from '@/model/project'

export function layerDotClass(type: LayerType): string {
  if (type === 'video') return 'bg-pink-500'
  if (type === 'device') return 'bg-blue-500'
  if (type === 'text') return 'bg-green-500'
  if (type === 'transition') return 'bg-fuchsia-400'
  return 'bg-amber-500'
}

interface BarClasses {
  base: string
  selected: string
  grip: string
}

const BAR: Record<'pink' | 'green' | 'amber' | 'blue' | 'fuchsia', BarClasses> = {
  pink: { base: 'bg-pink-500/20 border-pink-500/40 hover:border-pink-400', selected: 'bg-pink-500/30 border-pink-400 ring-2 ring-pink-400/50', grip: 'bg-pink-300/40' },
  green: { base: 'bg-green-500/20 border-green-500/40 hover:border-green-400', selected: 'bg-green-500/30 border-green-400 ring-2 ring-green-400/50', grip: 'bg-green-300/40' },
  amber: { base: 'bg-amber-500/20 border-amber-500/40 hover:border-amber-400', selected: 'bg-amber-500/30 border-amber-400 ring-2 ring-amber-400/50', grip: 'bg-amber-300/40' },
  blue: { base: 'bg-blue-500/20 border-blue-500/40 hover:border-blue-400', selected: 'bg-blue-500/30 border-blue-400 ring-2 ring-blue-400/50', grip: 'bg-blue-300/40' },
  fuchsia: { base: 'bg-fuchsia-500/20 border-fuchsia-500/40 hover:border-fuchsia-400', selected: 'bg-fuchsia-500/30 border-fuchsia-400 ring-2 ring-fuchsia-400/50', grip: 'bg-fuchsia-300/40' },
}

export function layerBarClasses(type: LayerType): BarClasses {
  if (type === 'video') return BAR.pink
  if (type === 'text') return BAR.green
  if (type === 'audio') return BAR.amber
  if (type === 'device') return BAR.blue
  return BAR.fuchsia
}

const CAMERA: Record<CameraCategoryId, { base: string; selected: string; dot: string }> = {
  zoom: {
    base: 'text-amber-100 border-amber-400/60 bg-gradient-to-b from-amber-500/30 to-amber-600/40',
    selected: 'text-amber-100 border-amber-300 bg-gradient-to-b from-amber-400/50 to-amber-600/60 ring-2 ring-amber-300/40',
    dot: 'bg-amber-300',
  },
  tilt: {
    base: 'text-sky-100 border-sky-400/60 bg-gradient-to-b from-sky-500/30 to-sky-600/40',
    selected: 'text-sky-100 border-sky-300 bg-gradient-to-b from-sky-400/50 to-sky-600/60 ring-2 ring-sky-300/40',
    dot: 'bg-sky-300',
  },
  closeup: {
    base: 'text-fuchsia-100 border-fuchsia-400/60 bg-gradient-to-b from-fuchsia-500/30 to-fuchsia-600/40',
    selected: 'text-fuchsia-100 border-fuchsia-300 bg-gradient-to-b from-fuchsia-400/50 to-fuchsia-600/60 ring-2 ring-fuchsia-300/40',
    dot: 'bg-fuchsia-300',
  },
}

export function cameraSegmentClasses(category: CameraCategoryId | undefined) {
  return CAMERA[category ?? 'zoom'] ?? CAMERA.zoom
}
