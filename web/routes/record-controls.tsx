import { RecordControlsPage } from '@/recording/RecordControlsPage'

export function component() {
  return <RecordControlsPage />
}
