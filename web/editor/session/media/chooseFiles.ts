import { isDesktopRuntime } from '@/platform'
import { open } from '@/platform/dialog'
import { PICKABLE_EXTENSIONS } from './fileExtension'
import { sourceFromPath, type ImportSource } from './importMedia'

/**
 * Asks for media files with the desktop's own open dialog, which answers paths the host copies
 * (so a large recording never passes through the page); null when not in the desktop app.
 */
export async function chooseFilesNatively(): Promise<ImportSource[] | null> {
  if (!isDesktopRuntime()) return null
  const paths = await open({ multiple: true, title: 'Choose files', filters: [{ name: 'Video, audio and images', extensions: PICKABLE_EXTENSIONS }] })
  return (paths ?? []).map(sourceFromPath)
}
