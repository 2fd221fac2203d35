import { assertSafeExt, assertSafeId } from './ids'

/** Paths of the storage layout, relative to the application-data folder. */

export const PROJECTS_DIR = 'projects'
export const BLOCKS_DIR = 'blocks'
export const TMP_SUFFIX = '.tmp'

export function projectDir(projectId: string): string {
  assertSafeId(projectId, 'project')
  return `${PROJECTS_DIR}/${projectId}`
}

export const projectFile = (projectId: string) => `${projectDir(projectId)}/project.json`
export const assetListFile = (projectId: string) => `${projectDir(projectId)}/assets.json`
export const assetsDir = (projectId: string) => `${projectDir(projectId)}/assets`

export function assetFile(projectId: string, assetId: string, ext: string): string {
  assertSafeId(assetId, 'asset')
  assertSafeExt(ext)
  return `${assetsDir(projectId)}/${assetId}.${ext}`
}

export function cursorFile(projectId: string, assetId: string): string {
  assertSafeId(assetId, 'asset')
  return `${assetsDir(projectId)}/${assetId}.cursor.json`
}

export function peaksFile(projectId: string, assetId: string): string {
  assertSafeId(assetId, 'asset')
  return `${assetsDir(projectId)}/${assetId}.peaks.json`
}

export function blockFile(blockId: string): string {
  assertSafeId(blockId, 'block')
  return `${BLOCKS_DIR}/${blockId}.json`
}
