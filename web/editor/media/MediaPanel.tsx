import { useState, type DragEvent } from 'react'
import { ChevronDown, ChevronRight, Plus } from 'lucide-react'
import { Button, ConfirmDialog, Tooltip, cn } from '@/ui'
import type { Asset } from '@/model/records'
import { deleteAsset } from '@/storage'
import { useProjectAssets } from '@/storage/useProjectAssets'
import { AssetPreviewDialog, deleteAssetQuestion } from '@/editor/media/AssetPreviewDialog'
import { useMediaPicker, useMediaImport, sourceFromFile } from '@/editor/session'
import { MediaTile } from './MediaTile'

const MEDIA_TYPES = /^(video|audio|image)\//
const hasFiles = (e: DragEvent) => e.dataTransfer.types.includes('Files')

export function MediaPanel({ projectId }: { projectId: string }) {
  const { assets, urls } = useProjectAssets(projectId)
  const importMedia = useMediaImport()
  const pickMedia = useMediaPicker()
  const [open, setOpen] = useState(true)
  const [dragOver, setDragOver] = useState(false)
  const [previewed, setPreviewed] = useState<Asset | null>(null)
  const [confirming, setConfirming] = useState<Asset | null>(null)
  const sorted = [...assets].sort((a, b) => b.createdAt - a.createdAt)
  const remove = (asset: Asset) => void deleteAsset(projectId, asset.id).catch((e) => console.warn('could not delete the asset', e))

  return (
    <section
      aria-label="Media"
      className={cn('flex shrink-0 flex-col border-t border-[var(--border-subtle)] transition-colors', dragOver && 'bg-[var(--k-primary-soft)]')}
      onDragOver={(e) => {
        if (!hasFiles(e)) return
        e.preventDefault()
        setDragOver(true)
      }}
      onDragLeave={(e) => {
        if (!e.currentTarget.contains(e.relatedTarget as Node | null)) setDragOver(false)
      }}
      onDrop={(e) => {
        if (!hasFiles(e)) return
        e.preventDefault()
        setDragOver(false)
        const files = [...e.dataTransfer.files].filter((f) => MEDIA_TYPES.test(f.type))
        if (files.length > 0) void importMedia(files.map(sourceFromFile))
      }}
    >
      <div className="flex h-9 items-center gap-1 px-2">
        <button type="button" aria-expanded={open} onClick={() => setOpen(!open)} className="flex flex-1 items-center gap-1 text-[12px] font-semibold text-[var(--text-1)] [&_svg]:size-3.5">
          {open ? <ChevronDown /> : <ChevronRight />}
          Media
          <span className="font-normal text-[var(--text-3)]">{assets.length}</span>
        </button>
        <Tooltip content="Import a file">
          <Button
            size="icon"
            variant="ghost"
            aria-label="Import a file"
            onClick={() => void pickMedia('video/*,audio/*,image/*')}
          >
            <Plus />
          </Button>
        </Tooltip>
      </div>
      {open ? (
        <div className="max-h-[260px] overflow-y-auto px-2 pb-2">
          {sorted.length === 0 ? (
            <p className="rounded-md border border-dashed border-[var(--border-default)] px-3 py-4 text-center text-[11px] text-[var(--text-3)]">
              {dragOver ? 'Drop to import' : 'Drop files here, or click + to add. Drag a tile to the timeline.'}
            </p>
          ) : (
            <div className="grid grid-cols-3 gap-1.5">
              {sorted.map((asset) => (
                <MediaTile key={asset.id} asset={asset} url={urls[asset.id]} onOpen={() => setPreviewed(asset)} onDelete={() => setConfirming(asset)} />
              ))}
            </div>
          )}
        </div>
      ) : null}
      {previewed ? (
        <AssetPreviewDialog asset={previewed} url={urls[previewed.id]} onClose={() => setPreviewed(null)} onDelete={() => remove(previewed)} />
      ) : null}
      <ConfirmDialog
        open={confirming !== null}
        onOpenChange={(next) => !next && setConfirming(null)}
        title={confirming ? deleteAssetQuestion(confirming) : ''}
        confirmLabel="Delete"
        danger
        onConfirm={() => {
          if (confirming) remove(confirming)
          setConfirming(null)
        }}
      />
    </section>
  )
}
