import { RegionSelectorPage } from '@/recording/RegionSelectorPage'

export function component() {
  return <RegionSelectorPage />
}
