import type { Background, Project } from '@/model/project'

/** The media a project's first frames need: image URLs (backgrounds) and video URLs, each once. */
export function mediaPreloadSets(project: Pick<Project, 'background' | 'backgroundSegments' | 'layers'>, urls: Record<string, string>) {
  const backgrounds: Background[] = [project.background, ...project.backgroundSegments.map((s) => s.background)]
  const images = new Set<string>()
  const videos = new Set<string>()
  for (const bg of backgrounds) {
    if (bg.kind !== 'effect') continue
    const e = bg.effect
    if (e.kind === 'image-bg') {
      const url = e.url ?? (e.assetId ? urls[e.assetId] : undefined)
      if (url) images.add(url)
    } else if (e.kind === 'video-bg' && urls[e.assetId]) {
      videos.add(urls[e.assetId])
    }
  }
  for (const l of project.layers) {
    if ((l.type === 'video' || l.type === 'screen-recording') && urls[l.assetId]) videos.add(urls[l.assetId])
  }
  return { images: [...images], videos: [...videos] }
}
