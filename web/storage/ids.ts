/**
 * Identifiers and extensions that end up in file paths. Ids come from folder names and
 * documents on disk, so a value like ".." must never reach a path: every function that
 * builds a path checks its parts first.
 */
const ID_PATTERN = /^[A-Za-z0-9-]+$/
const EXT_PATTERN = /^[a-z0-9]{1,8}$/

export const isSafeId = (id: unknown): id is string => typeof id === 'string' && ID_PATTERN.test(id)
export const isSafeExt = (ext: unknown): ext is string => typeof ext === 'string' && EXT_PATTERN.test(ext)

export function assertSafeId(id: unknown, what: string): asserts id is string {
  if (!isSafeId(id)) throw new Error(`invalid ${what} id ${JSON.stringify(id)}`)
}

export function assertSafeExt(ext: unknown): asserts ext is string {
  if (!isSafeExt(ext)) throw new Error(`invalid asset extension ${JSON.stringify(ext)}`)
}

const KIND_DEFAULT_EXT: Record<string, string> = { video: 'mp4', audio: 'mp3', image: 'png' }

/**
 * Extension stored for an imported file: the file name's own extension when it is 1–8
 * lower-case letters and digits, otherwise the media subtype ("video/webm" → "webm") when that
 * is a usable extension too, otherwise the kind's default ("mp4", "mp3", "png"); other media
 * types give "bin".
 */
export function assetExtension(fileName: string, mimeType: string): string {
  const dot = fileName.lastIndexOf('.')
  if (dot >= 0 && dot < fileName.length - 1) {
    const own = fileName.slice(dot + 1).toLowerCase()
    if (isSafeExt(own)) return own
  }
  const match = /^(video|audio|image)\/(.*)$/.exec(mimeType)
  if (!match) return 'bin'
  const sub = match[2].toLowerCase()
  return isSafeExt(sub) ? sub : KIND_DEFAULT_EXT[match[1]]
}
