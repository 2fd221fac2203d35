import type { SaveStatus } from '@/store/useProjectStore'

/** The save status as the header says it. */
export function saveStatusText(status: SaveStatus, lastSavedAt: number | null, locale?: string): string {
  switch (status) {
    case 'idle':
      return 'Idle'
    case 'pending':
      return 'Unsaved changes'
    case 'saving':
      return 'Saving…'
    case 'saved':
      return lastSavedAt ? `Saved at ${new Date(lastSavedAt).toLocaleTimeString(locale)}` : 'Saved'
    case 'error':
      return 'Save failed — click to retry'
  }
}
