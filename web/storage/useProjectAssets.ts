import { useCallback, useEffect, useState } from 'react'
import type { Asset } from '@/model/records'
import { assetUrl, listAssets, onAssetsChanged } from './assets'

export interface ProjectAssets {
  /** Asset id → URL of its media. */
  urls: Record<string, string>
  /** The project's asset records, in file order. */
  assets: Asset[]
  /** True once the list of the current project was read (or failed). */
  loaded: boolean
  refresh: () => void
}

/**
 * The assets of a project and the URLs of their media, reloaded whenever the project's asset list
 * changes. A load that a newer project id or reload overtook publishes nothing.
 */
export function useProjectAssets(projectId: string | null | undefined): ProjectAssets {
  const [state, setState] = useState<{ urls: Record<string, string>; assets: Asset[]; loaded: boolean }>({ urls: {}, assets: [], loaded: false })
  const [reload, setReload] = useState(0)
  const refresh = useCallback(() => setReload((n) => n + 1), [])

  useEffect(() => {
    if (!projectId) {
      setState({ urls: {}, assets: [], loaded: true })
      return
    }
    let current = true
    ;(async () => {
      try {
        const assets = await listAssets(projectId)
        const urls: Record<string, string> = {}
        for (const asset of assets) urls[asset.id] = await assetUrl(asset)
        if (current) setState({ urls, assets, loaded: true })
      } catch (error) {
        console.warn(`failed to read assets of ${projectId}`, error)
        if (current) setState({ urls: {}, assets: [], loaded: true })
      }
    })()
    return () => {
      current = false
    }
  }, [projectId, reload])

  useEffect(() => {
    if (!projectId) return
    return onAssetsChanged((changed) => {
      if (changed === projectId) setReload((n) => n + 1)
    })
  }, [projectId])

  return { urls: state.urls, assets: state.assets, loaded: state.loaded, refresh }
}
