// Bundled into a page of the test host by the updater test: the update check and the dialog.
import { createRoot } from 'react-dom/client'
import { checkForUpdates, installUpdate, UpdateDialog, UPDATER_TOAST_EVENT } from '@/updater'

declare global {
  interface Window {
    updater: { checkForUpdates: typeof checkForUpdates; installUpdate: typeof installUpdate; toasts: string[] }
  }
}

window.updater = { checkForUpdates, installUpdate, toasts: [] }
window.addEventListener(UPDATER_TOAST_EVENT, (event) => window.updater.toasts.push((event as CustomEvent<{ message: string }>).detail.message))
const mount = document.createElement('div')
document.body.append(mount)
createRoot(mount).render(<UpdateDialog />)
