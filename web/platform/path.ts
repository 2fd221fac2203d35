import { invoke } from './invoke'
import type { BaseDirectory } from './fs'

// The user's folders as the host resolves them, and POSIX path helpers answered by the host.

export const sep = '/'
export const delimiter = ':'

export function resolveDirectory(directory: BaseDirectory, path?: string): Promise<string> {
  return invoke<string>('plugin:path|resolve_directory', { directory, path: path ?? null })
}

/** The application-data folder (projects, user blocks, export work folders). */
export const appDataDir = () => resolveDirectory('AppData')
/** The same folder as `appDataDir` on this platform. */
export const appLocalDataDir = () => resolveDirectory('AppLocalData')
/** The application's cache folder: pictures that can be drawn again. */
export const appCacheDir = () => resolveDirectory('AppCache')
export const tempDir = () => resolveDirectory('Temp')
export const resourceDir = () => resolveDirectory('Resource')
export const homeDir = () => resolveDirectory('Home')
export const desktopDir = () => resolveDirectory('Desktop')
export const downloadDir = () => resolveDirectory('Download')

export const join = (...paths: string[]) => invoke<string>('plugin:path|join', { paths })
/** An absolute path: later absolute parts replace earlier ones; relative to the host's working folder. */
export const resolve = (...paths: string[]) => invoke<string>('plugin:path|resolve', { paths })
export const normalize = (path: string) => invoke<string>('plugin:path|normalize', { path })
export const dirname = (path: string) => invoke<string>('plugin:path|dirname', { path })
/** The extension with its dot (".json"), or "" when there is none. */
export const extname = (path: string) => invoke<string>('plugin:path|extname', { path })
export const basename = (path: string, ext?: string) => invoke<string>('plugin:path|basename', { path, ext: ext ?? null })
export const isAbsolute = (path: string) => invoke<boolean>('plugin:path|is_absolute', { path })
