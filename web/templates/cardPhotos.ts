import { BACKGROUND_LIBRARY } from '@/model/backgroundLibrary'
import type { Background, Project } from '@/model/project'

/** Library photos by address, "/backgrounds/<category>/<file>". */
const LIBRARY_PHOTOS = new Set(
  Object.entries(BACKGROUND_LIBRARY).flatMap(([category, photos]) => photos.map((photo) => `/backgrounds/${category}/${photo.file}`)),
)

/**
 * The card-size copy of a library photo (made by the content step next to the photo, under
 * `_cards/`); any other address as it is.
 */
export function cardPhotoUrl(url: string): string {
  if (!LIBRARY_PHOTOS.has(url)) return url
  const slash = url.lastIndexOf('/')
  return `${url.slice(0, slash)}/_cards${url.slice(slash)}`
}

function withCardPhoto(background: Background): Background {
  if (background.kind !== 'effect' || background.effect.kind !== 'image-bg' || !background.effect.url) return background
  const url = cardPhotoUrl(background.effect.url)
  return url === background.effect.url ? background : { ...background, effect: { ...background.effect, url } }
}

const shown = new WeakMap<Project, Project>()

/**
 * The project as a library card draws it: library photos in its backgrounds come from their
 * card-size copies. A card is a few hundred pixels wide, and decoding a full-size photo for it costs
 * far more than drawing the rest of the card; at that size the copy looks the same. The same object
 * when the project shows no library photo, and the same answer for the same project.
 */
export function withCardPhotos(project: Project): Project {
  const known = shown.get(project)
  if (known) return known
  const background = withCardPhoto(project.background)
  let segmentsChanged = false
  const backgroundSegments = project.backgroundSegments.map((segment) => {
    const segmentBackground = withCardPhoto(segment.background)
    if (segmentBackground === segment.background) return segment
    segmentsChanged = true
    return { ...segment, background: segmentBackground }
  })
  const unchanged = background === project.background && !segmentsChanged
  const card = unchanged ? project : { ...project, background, backgroundSegments: segmentsChanged ? backgroundSegments : project.backgroundSegments }
  shown.set(project, card)
  return card
}
