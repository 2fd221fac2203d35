// Reads the header facts the tests need from JPEG and PNG files, without decoding pixels.
import { readFileSync } from 'node:fs'

/** Width, height and whether the frame is progressive (SOF2), from the first start-of-frame marker. */
export function jpegInfo(path) {
  const b = readFileSync(path)
  if (b[0] !== 0xff || b[1] !== 0xd8) throw new Error(`${path}: not a JPEG`)
  let i = 2
  while (i + 4 <= b.length) {
    if (b[i] !== 0xff) throw new Error(`${path}: bad marker at ${i}`)
    const marker = b[i + 1]
    const len = b.readUInt16BE(i + 2)
    if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc) {
      return { progressive: marker === 0xc2, height: b.readUInt16BE(i + 5), width: b.readUInt16BE(i + 7), bytes: b.length }
    }
    i += 2 + len
  }
  throw new Error(`${path}: no frame header`)
}

/** Width, height, bit depth and colour type from a PNG's header chunk. */
export function pngInfo(path) {
  const b = readFileSync(path)
  if (b.readUInt32BE(0) !== 0x89504e47 || b.toString('latin1', 12, 16) !== 'IHDR') throw new Error(`${path}: not a PNG`)
  return { width: b.readUInt32BE(16), height: b.readUInt32BE(20), bitDepth: b[24], colorType: b[25] }
}
