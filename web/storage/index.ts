export type { Asset, AssetKind, Block, BlockTier, CursorTrack, CursorTrackClick, CursorTrackSample, Peaks } from '@/model/records'
export { loadProject, openProject, saveProject, listProjects, createProject, duplicateProject, deleteProject, onProjectDeleting } from './projects'
export {
  listAssets,
  getAsset,
  addAsset,
  addAssetFromFile,
  writeAssetMedia,
  addAssetRecord,
  discardAssetMedia,
  type AssetMediaSource,
  setAssetPalette,
  deleteAsset,
  readAssetBlob,
  assetUrl,
  assetPath,
  cursorTrackPath,
  onAssetsChanged,
} from './assets'
export { readCursorTrack, writeCursorTrack, readPeaks, writePeaks } from './sideFiles'
export { listUserBlocks, saveUserBlock, deleteUserBlock } from './blocks'
export { assetExtension, isSafeId } from './ids'
export { useProjectAssets, type ProjectAssets } from './useProjectAssets'
