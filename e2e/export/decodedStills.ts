// A clip decoded into one JPEG still per composition frame ("<n>.jpg" in a folder), with the render
// worker's own decoder command line: pictures given to a page as the worker gives them.
import { execFileSync } from 'node:child_process'
import { writeFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { join } from 'node:path'

const { stillsDecodeArgs, jpegLength } = createRequire(import.meta.url)('../../resources/render/stills.js') as {
  stillsDecodeArgs: (src: string, fps: number, first: number, last: number, box?: number) => string[]
  jpegLength: (buf: Buffer) => number
}

/** Stills `first` to `last` of `src` at `fps` (no larger than `box` × `box`), as JPEG images in order. */
export function decodeStills(src: string, fps: number, first = 0, last = 1e9, box?: number): Buffer[] {
  let out = execFileSync('ffmpeg', stillsDecodeArgs(src, fps, first, last, box), { maxBuffer: 1 << 30 })
  const images: Buffer[] = []
  for (let size = jpegLength(out); size > 0; size = jpegLength(out)) {
    images.push(out.subarray(0, size))
    out = out.subarray(size)
  }
  return images
}

/** Writes every still of `src` at `fps` into `folder` and answers how many there are. */
export function decodeStillFiles(src: string, fps: number, folder: string): number {
  const images = decodeStills(src, fps)
  images.forEach((image, n) => writeFileSync(join(folder, `${n}.jpg`), image))
  return images.length
}
