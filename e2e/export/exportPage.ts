// Bundled into a page of the test host by the export test: exposes the export pipeline.
import { runExport } from '../../web/export/runExport'

declare global {
  interface Window {
    vellorandExport: { runExport: typeof runExport }
  }
}

window.vellorandExport = { runExport }
