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

/** Every still of `src` at `fps` from media frame 0 on, as JPEG images in order. */
export function decodeStills(src: string, fps: number): Buffer[] {
  let out = execFileSync('ffmpeg', stillsDecodeArgs(src, fps, 0, 1e9), { maxBuffer: 1 << 30 })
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
