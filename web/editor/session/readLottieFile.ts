// Reads a Lottie animation from a chosen file: plain JSON, or a ".lottie" ZIP archive.

export const NO_ANIMATION_IN_ARCHIVE = 'No animation found inside the .lottie file'

function isAnimation(value: unknown): value is { layers: unknown[] } {
  return typeof value === 'object' && value !== null && Array.isArray((value as { layers?: unknown }).layers)
}

const decoder = new TextDecoder()
const parse = (bytes: Uint8Array): unknown => JSON.parse(decoder.decode(bytes))

/** The animation inside an unpacked archive (entries in archive order). */
export function animationFromArchive(entries: Record<string, Uint8Array>): unknown {
  const manifest = entries['manifest.json']
  if (manifest) {
    try {
      const first = (parse(manifest) as { animations?: { id?: unknown }[] }).animations?.[0]?.id
      if (typeof first === 'string' && first) {
        for (const name of [`animations/${first}.json`, `a/${first}.json`]) {
          if (entries[name]) return parse(entries[name])
        }
      }
    } catch {
      // An unreadable manifest or named entry: look through the other JSON entries.
    }
  }
  for (const [name, bytes] of Object.entries(entries)) {
    if (name === 'manifest.json' || !name.toLowerCase().endsWith('.json')) continue
    try {
      const value = parse(bytes)
      if (isAnimation(value)) return value
    } catch {
      // not JSON: try the next entry
    }
  }
  throw new Error(NO_ANIMATION_IN_ARCHIVE)
}

export async function readLottieFile(file: File): Promise<unknown> {
  if (!file.name.toLowerCase().endsWith('.lottie')) return JSON.parse(await file.text())
  const { unzipSync } = await import('fflate')
  return animationFromArchive(unzipSync(new Uint8Array(await file.arrayBuffer())))
}

export const LOTTIE_NOT_ANIMATION = 'That file does not look like a Lottie animation.'
export const LOTTIE_UNREADABLE = 'Could not read that Lottie file.'

export type LottieImport = { ok: true; name: string; animationData: object } | { ok: false; message: string }

/** The layer a chosen Lottie file becomes, or the message to show. */
export async function importLottieFile(file: File): Promise<LottieImport> {
  let value: unknown
  try {
    value = await readLottieFile(file)
  } catch {
    return { ok: false, message: LOTTIE_UNREADABLE }
  }
  if (typeof value !== 'object' || value === null || !('layers' in value)) return { ok: false, message: LOTTIE_NOT_ANIMATION }
  return { ok: true, name: lottieLayerName(file.name), animationData: value }
}

export function lottieLayerName(fileName: string): string {
  return fileName.replace(/\.(json|lottie)$/i, '') || 'Lottie'
}
