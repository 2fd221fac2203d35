import type { AssetKind } from '@/model/records'

/** The media kind of a MIME type, or null for anything that is not video, audio or an image. */
export function mediaKindOf(mimeType: string): AssetKind | null {
  if (mimeType.startsWith('video/')) return 'video'
  if (mimeType.startsWith('audio/')) return 'audio'
  if (mimeType.startsWith('image/')) return 'image'
  return null
}

// Files picked in the native dialog arrive as paths, without a type: it follows from the name.
const TYPES_BY_EXTENSION: Record<string, string> = {
  mp4: 'video/mp4',
  m4v: 'video/mp4',
  mov: 'video/quicktime',
  webm: 'video/webm',
  mkv: 'video/x-matroska',
  mp3: 'audio/mpeg',
  m4a: 'audio/mp4',
  aac: 'audio/aac',
  wav: 'audio/wav',
  ogg: 'audio/ogg',
  oga: 'audio/ogg',
  flac: 'audio/flac',
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  gif: 'image/gif',
  webp: 'image/webp',
  svg: 'image/svg+xml',
}

/** The extensions the "Choose files" dialog offers. */
export const PICKABLE_EXTENSIONS = Object.keys(TYPES_BY_EXTENSION)

/** The MIME type of a file name by its extension; empty when unknown. */
export function mimeTypeFromName(name: string): string {
  const dot = name.lastIndexOf('.')
  return dot < 0 ? '' : (TYPES_BY_EXTENSION[name.slice(dot + 1).toLowerCase()] ?? '')
}
