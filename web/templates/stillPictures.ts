import type { Resolution } from '@/model/project'

// Card stills kept as pictures in the cache folder. A picture's name carries the card's id and a
// hash of everything the still depends on, so a changed project, template or app finds no picture
// under the new name and draws it again, and the picture it replaces can be told apart.

/** The box a picture fills at most: a 16:10 card a little above its largest size on screen. */
export const PICTURE_BOX: Resolution = { width: 480, height: 300 }
/** Bumped when how pictures are drawn changes, so that every old one is drawn again. */
const PICTURE_FORMAT = 'jpeg-480x300-1'

/** What a still depends on: its project's or template's id and when it last changed. */
export interface PictureSubject {
  id: string
  updatedAt: number
}

/** The pixel size of the picture of a composition: fitted into `PICTURE_BOX`, even sides. */
export function pictureSize(resolution: Resolution): Resolution {
  const scale = Math.min(PICTURE_BOX.width / resolution.width, PICTURE_BOX.height / resolution.height)
  const even = (n: number) => Math.max(2, 2 * Math.round((n * scale) / 2))
  return { width: even(resolution.width), height: even(resolution.height) }
}

/** The file name of a card's picture: "<id>~<hash>.jpg", the id kept to file-name characters. */
export function pictureName(subject: PictureSubject, appVersion: string): string {
  const key = JSON.stringify([subject.id, subject.updatedAt, appVersion, PICTURE_FORMAT])
  return `${fileSafe(subject.id)}~${hash53(key).toString(36)}.jpg`
}

/** The card a picture file belongs to (as `pictureName` writes it), or null for any other file. */
export function pictureOwner(fileName: string): string | null {
  const m = /^([A-Za-z0-9_-]+)~[0-9a-z]+\.jpg$/.exec(fileName)
  return m ? m[1] : null
}

/** The pictures in `names` that an up-to-date picture `current` of the same card replaces. */
export function replacedPictures(names: Iterable<string>, current: string): string[] {
  const owner = pictureOwner(current)
  return [...names].filter((name) => name !== current && owner !== null && pictureOwner(name) === owner)
}

function fileSafe(id: string): string {
  return id.replace(/[^A-Za-z0-9_-]/g, '_').slice(0, 80) || '_'
}

/** A 53-bit string hash (cyrb53): enough that two keys of one card never meet. */
function hash53(text: string): number {
  let h1 = 0xdeadbeef
  let h2 = 0x41c6ce57
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i)
    h1 = Math.imul(h1 ^ c, 2654435761)
    h2 = Math.imul(h2 ^ c, 1597334677)
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909)
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909)
  return 4294967296 * (2097151 & h2) + (h1 >>> 0)
}
