import { useCallback } from 'react'
import { chooseFilesNatively } from './chooseFiles'
import { sourceFromFile } from './importMedia'
import { useMediaImport } from './useMediaImport'

/** Opens the page's file chooser; `onFiles` receives the choice (nothing when cancelled). */
export function useFilePicker() {
  return useCallback((accept: string, multiple: boolean, onFiles: (files: File[]) => void | Promise<void>) => {
    const input = document.createElement('input')
    input.type = 'file'
    input.accept = accept
    input.multiple = multiple
    input.addEventListener('change', () => {
      const files = [...(input.files ?? [])]
      if (files.length > 0) void onFiles(files)
    })
    input.click()
  }, [])
}

/**
 * Chooses media files and imports them: the desktop's open dialog in the app (paths the host
 * copies, so large recordings never pass through the page), else the page's file chooser.
 */
export function useMediaPicker() {
  const importMedia = useMediaImport()
  const pickFiles = useFilePicker()
  return useCallback(
    async (accept: string) => {
      const native = await chooseFilesNatively()
      if (native) {
        if (native.length > 0) await importMedia(native)
        return
      }
      pickFiles(accept, true, (files) => importMedia(files.map(sourceFromFile)))
    },
    [importMedia, pickFiles],
  )
}
