import { useState } from 'react'
import { Trash2 } from 'lucide-react'
import { Button, ConfirmDialog, Dialog, Tooltip } from '@/ui'
import type { Asset } from '@/model/records'
import { AssetKindIcon } from '@/editor/media/MediaTile'

export const deleteAssetQuestion = (asset: Asset) => `Delete "${asset.name}"? This cannot be undone.`

export function assetDetailsText(asset: Asset): string {
  const duration = asset.durationSec > 0 ? `${asset.durationSec.toFixed(1)} s` : '—'
  const size = asset.width && asset.height ? `${asset.width} × ${asset.height}` : '—'
  return [asset.kind, duration, size].join(' · ')
}

export interface AssetPreviewDialogProps {
  asset: Asset
  url: string | undefined
  onClose(): void
  onDelete(): void
}

export function AssetPreviewDialog({ asset, url, onClose, onDelete }: AssetPreviewDialogProps) {
  const [confirming, setConfirming] = useState(false)
  const icon = <AssetKindIcon kind={asset.kind} className="size-10 text-[var(--text-3)]" />
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()} title={asset.name} description={assetDetailsText(asset)} className="w-[min(44rem,calc(100vw-2rem))]">
      <div className="flex aspect-video items-center justify-center overflow-hidden rounded-lg bg-black">
        {!url ? (
          icon
        ) : asset.kind === 'video' ? (
          <video src={url} muted loop autoPlay controls className="size-full object-contain" />
        ) : asset.kind === 'image' ? (
          <img src={url} alt={asset.name} className="size-full object-contain" />
        ) : (
          <div className="flex flex-col items-center gap-4">
            {icon}
            <audio src={url} controls />
          </div>
        )}
      </div>
      <div className="flex justify-end">
        <Tooltip content="Delete asset">
          <Button variant="ghost" aria-label="Delete asset" onClick={() => setConfirming(true)}>
            <Trash2 /> Delete
          </Button>
        </Tooltip>
      </div>
      <ConfirmDialog
        open={confirming}
        onOpenChange={setConfirming}
        title={deleteAssetQuestion(asset)}
        confirmLabel="Delete"
        danger
        onConfirm={() => {
          onDelete()
          onClose()
        }}
      />
    </Dialog>
  )
}
