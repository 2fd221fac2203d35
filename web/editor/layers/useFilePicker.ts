import { useCallback } from 'react'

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
