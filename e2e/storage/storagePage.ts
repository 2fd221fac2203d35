// Bundled into the page by the round-trip test: exposes the storage functions and the project
// store as a page script of the test host would use them.
import * as storage from '../../web/storage'
import { useProjectStore } from '../../web/store/useProjectStore'

declare global {
  interface Window {
    vellorandStorage: typeof storage
    vellorandStore: typeof useProjectStore
  }
}

window.vellorandStorage = storage
window.vellorandStore = useProjectStore
