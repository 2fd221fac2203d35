export { KeyboardShortcuts } from './KeyboardShortcuts'
export { ShortcutsDialog } from './ShortcutsDialog'
