import { useEffect, useRef, useState } from 'react'
import { Film, Image as ImageIcon, Music, Trash2 } from 'lucide-react'
import type { Asset, AssetKind } from '@/model/records'
import { cn } from '@/ui'
import { setAssetDrag } from '@/editor/session'

const HOVER_DELAY_MS = 150

export const ASSET_KIND_COLORS: Record<AssetKind, string> = { video: 'var(--track-video)', audio: 'var(--track-audio)', image: 'var(--track-bg)' }

export function AssetKindIcon({ kind, className }: { kind: AssetKind; className?: string }) {
  const Icon = kind === 'video' ? Film : kind === 'audio' ? Music : ImageIcon
  return <Icon className={className} />
}

/** The still shown for a video before it plays: a little into the clip, never past half a second. */
export const posterTime = (durationSec: number) => Math.min(0.5, Math.max(0.05, 0.1 * (durationSec || 1)))

/** Only one tile plays its hover preview at a time. */
let playingTile: HTMLVideoElement | null = null

export interface MediaTileProps {
  asset: Asset
  url: string | undefined
  onOpen(): void
  onDelete(): void
}

export function MediaTile({ asset, url, onOpen, onDelete }: MediaTileProps) {
  const videoRef = useRef<HTMLVideoElement>(null)
  const timer = useRef<number | undefined>(undefined)
  const [posterReady, setPosterReady] = useState(false)
  const [imageReady, setImageReady] = useState(false)
  const duration = asset.durationSec > 0 ? `${asset.durationSec.toFixed(1)}s` : null

  useEffect(() => {
    setPosterReady(false)
    const video = videoRef.current
    if (!video || !url) return
    const onMeta = () => {
      video.currentTime = posterTime(video.duration && Number.isFinite(video.duration) ? video.duration : asset.durationSec)
    }
    const onSeeked = () => setPosterReady(true)
    video.addEventListener('loadedmetadata', onMeta, { once: true })
    video.addEventListener('seeked', onSeeked, { once: true })
    return () => {
      video.removeEventListener('loadedmetadata', onMeta)
      video.removeEventListener('seeked', onSeeked)
    }
  }, [url, asset.durationSec])

  useEffect(() => () => window.clearTimeout(timer.current), [])

  const enter = () => {
    if (asset.kind !== 'video') return
    timer.current = window.setTimeout(() => {
      const video = videoRef.current
      if (!video) return
      if (playingTile && playingTile !== video) {
        playingTile.pause()
        playingTile.currentTime = 0
      }
      playingTile = video
      video.muted = true
      video.currentTime = 0
      void video.play().catch(() => {})
    }, HOVER_DELAY_MS)
  }
  const leave = () => {
    window.clearTimeout(timer.current)
    const video = videoRef.current
    if (!video) return
    video.pause()
    video.currentTime = 0
    if (playingTile === video) playingTile = null
  }

  const ground = asset.palette && asset.palette.length >= 2 ? `linear-gradient(135deg, ${asset.palette[0]}, ${asset.palette[1]})` : 'var(--bg-2)'
  const title = `${asset.name}${duration ? ` · ${duration}` : ''} · click to preview, drag onto the timeline`
  const covered = (asset.kind === 'image' && imageReady) || (asset.kind === 'video' && posterReady)

  return (
    <div
      role="button"
      tabIndex={0}
      title={title}
      aria-label={asset.name}
      draggable
      onDragStart={(e) => setAssetDrag(e.dataTransfer, { assetId: asset.id, kind: asset.kind }, asset.name)}
      onClick={onOpen}
      onKeyDown={(e) => {
        if (e.key === 'Enter' || e.key === ' ') onOpen()
      }}
      onPointerEnter={enter}
      onPointerLeave={leave}
      className="group relative aspect-square cursor-pointer overflow-hidden rounded-md border border-[var(--border-subtle)] outline-none hover:border-[var(--border-strong)] focus-visible:ring-2 focus-visible:ring-[var(--k-primary)]"
      style={{ background: ground }}
    >
      <AssetKindIcon kind={asset.kind} className={cn('absolute inset-0 m-auto size-5 text-[var(--text-2)] transition-opacity', covered && 'opacity-0')} />
      {asset.kind === 'image' && url ? (
        <img src={url} alt="" draggable={false} onLoad={() => setImageReady(true)} className="absolute inset-0 size-full object-cover" />
      ) : null}
      {asset.kind === 'video' && url ? (
        <video ref={videoRef} src={url} muted playsInline preload="metadata" className={cn('absolute inset-0 size-full object-cover', !posterReady && 'opacity-0')} />
      ) : null}
      <span aria-hidden className="absolute left-1 top-1 size-1.5 rounded-full" style={{ background: ASSET_KIND_COLORS[asset.kind] }} />
      {duration ? <span className="absolute bottom-0.5 right-1 rounded bg-black/60 px-1 text-[9px] tabular-nums text-white">{duration}</span> : null}
      <button
        type="button"
        title="Delete asset"
        aria-label="Delete asset"
        onClick={(e) => {
          e.stopPropagation()
          onDelete()
        }}
        className="absolute right-0.5 top-0.5 flex size-5 items-center justify-center rounded bg-black/60 text-white opacity-0 hover:bg-[var(--k-danger)] group-hover:opacity-100 focus-visible:opacity-100 [&_svg]:size-3"
      >
        <Trash2 />
      </button>
    </div>
  )
}
