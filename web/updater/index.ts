export { UpdateDialog } from './UpdateDialog'
export { checkForUpdates, installUpdate, UPDATER_TOAST_EVENT, type CheckResult, type InstallResult } from './updates'
