import { createContext, useContext, type ComponentType, type ReactNode } from 'react'
import type { Project } from '@/model/project'
import type { BackgroundPreset } from '@/model/presets/backgrounds'
import type { Block } from '@/model/records'
import type { DeviceLayer } from '@/model/types'

/**
 * Panels that one feature shows inside another's place (the background and camera sections in the
 * inspector, the media shelf and the libraries in the layers column). The editor's root fills them
 * from each feature's entry, so no feature folder imports a sibling.
 */
export interface EditorPanels {
  BackgroundPanel: ComponentType<{ project: Project }>
  BackgroundPresetPicker: ComponentType<{ onPick(preset: BackgroundPreset): void; title?: string; subtitle?: string }>
  CameraPanel: ComponentType<{ layer: DeviceLayer }>
  MediaPanel: ComponentType<{ projectId: string }>
  BlocksDialog: ComponentType<{
    onClose(): void
    /** The playhead, where a chosen block starts. */
    frame: number
    /** The shipped blocks, listed after the user's own. */
    builtIn: readonly Block[]
    Preview: ComponentType<{ project: Project; hover: boolean }>
  }>
  LottieLibraryDialog: ComponentType<{ onClose(): void; onPick(src: string, name: string): void; onImport(): void }>
}

const PanelsContext = createContext<EditorPanels | null>(null)

export function EditorPanelsProvider({ panels, children }: { panels: EditorPanels; children: ReactNode }) {
  return <PanelsContext.Provider value={panels}>{children}</PanelsContext.Provider>
}

export function useEditorPanel<K extends keyof EditorPanels>(name: K): EditorPanels[K] {
  const panels = useContext(PanelsContext)
  if (!panels) throw new Error('editor panels are read inside EditorPanelsProvider only')
  return panels[name]
}
