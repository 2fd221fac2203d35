import type { AssetKind } from '@/model/records'
import { ASSET_DRAG_MIME, BG_PRESET_DRAG_MIME } from './editorEvents'

// What the left panel's drags carry; the timeline's drop targets read the same shapes.

/** `ASSET_DRAG_MIME` carries this as JSON. */
export interface AssetDragPayload {
  assetId: string
  kind: AssetKind
}

export function setAssetDrag(data: DataTransfer, payload: AssetDragPayload, name: string): void {
  data.setData(ASSET_DRAG_MIME, JSON.stringify(payload))
  data.setData('text/plain', name)
  data.effectAllowed = 'copy'
}

/** `BG_PRESET_DRAG_MIME` carries the preset id as plain text. */
export function setBackgroundPresetDrag(data: DataTransfer, presetId: string, name: string): void {
  data.setData(BG_PRESET_DRAG_MIME, presetId)
  data.setData('text/plain', name)
  data.effectAllowed = 'copy'
}
