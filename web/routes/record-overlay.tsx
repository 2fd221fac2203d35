import { RecordOverlayPage } from '@/recording/RecordOverlayPage'

export function component() {
  return <RecordOverlayPage />
}
