// Bundled into the page by the round-trip test: exposes the storage functions as a page script
// of the test host would call them.
import * as storage from '../../web/storage'

declare global {
  interface Window {
    vellorandStorage: typeof storage
  }
}

window.vellorandStorage = storage
