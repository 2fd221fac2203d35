import type { Project } from '@/model/project'
import { invoke } from '@/platform/invoke'
import { assetPath, cursorTrackPath, listAssets } from '@/storage/assets'

export interface StagedAssets {
  /** Asset id → URL of its staged media under the render root. */
  assetUrls: Record<string, string>
  /** Asset id → URL of its staged cursor track (screen recordings only). */
  cursorTrackUrls: Record<string, string>
}

/** Places every asset of the project (and the cursor tracks of its recordings) in `root`/public. */
export async function stageProjectAssets(project: Project, root: string): Promise<StagedAssets> {
  const assets = await listAssets(project.id)
  const recordings = new Set(project.layers.flatMap((l) => (l.type === 'screen-recording' ? [l.assetId] : [])))
  const entries = await Promise.all(
    assets.map(async (a) => ({
      id: a.id,
      src: await assetPath(a.projectId, a.id, a.ext),
      ext: a.ext,
      meta_src: recordings.has(a.id) ? await cursorTrackPath(a.projectId, a.id) : null,
    })),
  )
  return stagedUrls(await invoke('stage_export_assets', { assets: entries, publicDir: `${root}/public` }))
}

/** The staging answer: {assets, meta}, or (from an older host) the asset map alone. */
export function stagedUrls(answer: unknown): StagedAssets {
  if (answer && typeof answer === 'object' && 'assets' in answer && 'meta' in answer) {
    const a = answer as { assets: Record<string, string>; meta: Record<string, string> }
    return { assetUrls: a.assets, cursorTrackUrls: a.meta }
  }
  return { assetUrls: (answer ?? {}) as Record<string, string>, cursorTrackUrls: {} }
}
