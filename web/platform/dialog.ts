import { invoke } from './invoke'

// Native message and file dialogs through the host's dialog plugin.

export interface DialogFilter {
  name: string
  /** Extensions without the dot. */
  extensions: string[]
}

export interface OpenDialogOptions {
  title?: string
  defaultPath?: string
  directory?: boolean
  multiple?: boolean
  filters?: DialogFilter[]
}

/** The chosen path (or paths with `multiple`), or null when the dialog was cancelled. */
export function open(options: OpenDialogOptions & { multiple: true }): Promise<string[] | null>
export function open(options?: OpenDialogOptions): Promise<string | null>
export function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return invoke<string | string[] | null>('plugin:dialog|open', { options })
}
