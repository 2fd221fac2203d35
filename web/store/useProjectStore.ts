import { create } from 'zustand'
import { subscribeWithSelector } from 'zustand/middleware'
import type {
  AudioRole,
  Background,
  BackgroundSegment,
  CameraPresetId,
  CameraSegment,
  ClickStyle,
  CursorStyle,
  DeviceMockupId,
  Layer,
  Project,
  ShapeKind,
  TransitionDirection,
  UiLayout,
} from '@/model/project'
import { newId as makeId } from '@/model/ids'
import { round } from '@/model/math'
import { CAMERA_SEGMENT_PRESETS, blankCameraSegment, findCameraMotionPreset, segmentFromPreset } from '@/model/presets/cameraPresets'
import { retimeLayers } from '@/model/retime'
import * as A from '@/model/actions'
import type { Block } from '@/model/records'
import { onProjectDeleting, saveProject, saveUserBlock } from '@/storage'
import { createAutosave, type Autosave, type SaveStatus } from './autosave'
import { recordChange, redoStep, undoStep } from './history'

export type { SaveStatus } from './autosave'

export interface ProjectStoreState {
  project: Project | null
  saveStatus: SaveStatus
  lastSavedAt: number | null
  /** The layer last copied; kept when another project is opened. */
  clipboard: Layer | null
  /** Undo steps, oldest first. */
  past: Project[]
  /** Redo steps, next first. */
  future: Project[]
}

export interface ProjectStoreActions {
  setProject(project: Project): void
  patchProject(patch: Partial<Project>): void
  patchUI(patch: Partial<UiLayout>): void
  toggleSidebar(): void
  toggleInspector(): void
  toggleTimeline(): void
  setBackground(background: Background): void
  selectLayer(id: string | null): void

  addLayer(layer: Layer): void
  removeLayer(id: string): void
  updateLayer(id: string, patch: Partial<Layer>): void
  duplicateLayer(id: string): string | null
  splitLayerAtFrame(id: string, frame: number): string | null
  copyLayer(id: string): void
  pasteLayer(frame: number): string | null
  reorderLayers(ids: string[]): void
  attachLayerToDevice(layerId: string, deviceId: string | null): void
  attachLayer(layerId: string, deviceId: string | null): void

  addVideoLayer(assetId: string, durationInFrames: number, name: string): string
  addScreenRecordingLayer(assetId: string, durationInFrames: number, recorded: A.RecordedSize, name: string): string
  addAudioLayer(assetId: string, durationInFrames: number, role: AudioRole, name: string): string
  addTextLayer(text?: string): string
  addShapeLayer(shape?: ShapeKind): string
  addBlurLayer(): string
  addLottieLayer(src: string, name?: string, animationData?: object): string
  addTransitionLayer(direction: TransitionDirection, frame?: number): string
  addDeviceLayer(mockup: DeviceMockupId, videoLayerId?: string): string

  patchScreenRecordingCursor(id: string, patch: Partial<CursorStyle>): void
  patchScreenRecordingClicks(id: string, patch: Partial<ClickStyle>): void

  attachVideoToDevice(deviceId: string, layerId: string): void
  applyCameraPreset(deviceId: string, presetId: CameraPresetId): void
  addCameraSegmentFromPreset(deviceId: string, presetId: string, frame: number): string | null
  addBlankCameraSegment(deviceId: string, frame: number): string | null
  updateCameraSegment(deviceId: string, segmentId: string, patch: Partial<CameraSegment>): void
  removeCameraSegment(deviceId: string, segmentId: string): void

  addBackgroundSegment(background: Background, frame: number, label?: string): string | null
  updateBackgroundSegment(id: string, patch: Partial<BackgroundSegment>): void
  removeBackgroundSegment(id: string): void

  insertBlock(block: Block, frame: number): string[]
  saveProjectAsBlock(args: A.BlockArgs): Promise<Block | null>

  undo(): void
  redo(): void
  /** Writes the open project now, cancelling the waiting autosave. */
  saveNow(): Promise<void>
  /** Writes a change still waiting for the autosave at once (the editor calls it when it closes). */
  flushSave(): Promise<void>
  /** Drops the write waiting for the autosave (the editor could not show the project). */
  dropPendingSave(): void
}

export type ProjectStore = ProjectStoreState & ProjectStoreActions

export interface ProjectStoreDeps {
  save(project: Project): Promise<void>
  saveBlock(block: Block): Promise<void>
  /** Subscribes to project deletions; the waiting autosave of a deleted project is dropped. */
  onProjectDeleting(listener: (projectId: string) => void): void
  now(): number
  newId(): string
}

const DEFAULT_DEPS: ProjectStoreDeps = {
  save: saveProject,
  saveBlock: saveUserBlock,
  onProjectDeleting,
  now: () => Date.now(),
  newId: makeId,
}

const INITIAL_STATE: ProjectStoreState = {
  project: null,
  saveStatus: 'idle',
  lastSavedAt: null,
  clipboard: null,
  past: [],
  future: [],
}

/** A project store with its undo history and autosave; the page uses the one `useProjectStore`. */
export function createProjectStore(overrides: Partial<ProjectStoreDeps> = {}) {
  const deps = { ...DEFAULT_DEPS, ...overrides }
  // History bookkeeping lives beside the state: it is not something views render.
  let lastCountedAt = 0
  let installing = false
  let autosave: Autosave | undefined

  const store = create<ProjectStore>()(
    subscribeWithSelector((set, get) => {
      /** Runs a reducer on the open project; false when there is none or nothing changed. */
      const apply = (reduce: (p: Project, now: number) => Project): boolean => {
        const p = get().project
        if (!p) return false
        const next = reduce(p, deps.now())
        if (next === p) return false
        set({ project: next })
        return true
      }
      /** Adds something under a fresh id and answers the id when the project took it. */
      const applyWithId = (reduce: (p: Project, id: string, now: number) => Project): string | null => {
        const id = deps.newId()
        return apply((p, now) => reduce(p, id, now)) ? id : null
      }
      /** Adds a layer of one kind; its id is answered even without a project. */
      const addKind = (reduce: (p: Project, id: string, now: number) => Project): string => {
        const id = deps.newId()
        apply((p, now) => reduce(p, id, now))
        return id
      }
      /** Installs a project without recording the change as an undo step. */
      const install = (state: Partial<ProjectStoreState>) => {
        installing = true
        try {
          set(state)
        } finally {
          installing = false
        }
        // an edit right after a project change or undo/redo opens its own step
        lastCountedAt = 0
      }
      const findDevice = (id: string) => {
        const layer = get().project?.layers.find((l) => l.id === id)
        return layer?.type === 'device' ? layer : undefined
      }

      return {
        ...INITIAL_STATE,

        setProject: (project) => {
          void autosave?.flush()
          install({ project, past: [], future: [], saveStatus: 'saved', lastSavedAt: deps.now() })
        },
        patchProject: (patch) => void apply((p, now) => A.patchProject(p, patch, now)),
        patchUI: (patch) => void apply((p, now) => A.patchUI(p, patch, now)),
        toggleSidebar: () => void apply((p, now) => A.toggleUI(p, 'sidebarCollapsed', now)),
        toggleInspector: () => void apply((p, now) => A.toggleUI(p, 'inspectorCollapsed', now)),
        toggleTimeline: () => void apply((p, now) => A.toggleUI(p, 'timelineCollapsed', now)),
        setBackground: (background) => void apply((p, now) => A.setBackground(p, background, now)),
        selectLayer: (id) => void apply((p) => A.selectLayer(p, id)),

        addLayer: (layer) => void apply((p, now) => A.addLayer(p, layer, now)),
        removeLayer: (id) => void apply((p, now) => A.removeLayer(p, id, now)),
        updateLayer: (id, patch) => void apply((p, now) => A.updateLayer(p, id, patch, now)),
        duplicateLayer: (id) => applyWithId((p, newId, now) => A.duplicateLayer(p, id, newId, now)),
        splitLayerAtFrame: (id, frame) => applyWithId((p, newId, now) => A.splitLayerAtFrame(p, id, frame, newId, now)),
        copyLayer: (id) => {
          const layer = get().project?.layers.find((l) => l.id === id)
          if (layer && layer.type !== 'device') set({ clipboard: layer })
        },
        pasteLayer: (frame) => {
          const clipboard = get().clipboard
          if (!clipboard) return null
          return applyWithId((p, newId, now) => A.pasteLayer(p, clipboard, frame, newId, now))
        },
        reorderLayers: (ids) => void apply((p, now) => A.reorderLayers(p, ids, now)),
        attachLayerToDevice: (layerId, deviceId) => void apply((p, now) => A.attachLayerToDevice(p, layerId, deviceId, now)),
        attachLayer: (layerId, deviceId) => void apply((p, now) => A.attachLayer(p, layerId, deviceId, now)),

        addVideoLayer: (assetId, durationInFrames, name) =>
          addKind((p, id, now) => A.addVideoLayer(p, { id, assetId, durationInFrames, name }, now)),
        addScreenRecordingLayer: (assetId, durationInFrames, recorded, name) =>
          addKind((p, id, now) => A.addScreenRecordingLayer(p, { id, assetId, durationInFrames, name, ...recorded }, now)),
        addAudioLayer: (assetId, durationInFrames, role, name) =>
          addKind((p, id, now) => A.addAudioLayer(p, { id, assetId, durationInFrames, role, name }, now)),
        addTextLayer: (text) => addKind((p, id, now) => A.addTextLayer(p, { id, text }, now)),
        addShapeLayer: (shape) => addKind((p, id, now) => A.addShapeLayer(p, { id, shape }, now)),
        addBlurLayer: () => addKind((p, id, now) => A.addBlurLayer(p, { id }, now)),
        addLottieLayer: (src, name, animationData) =>
          addKind((p, id, now) => A.addLottieLayer(p, { id, src, name, animationData }, now)),
        addTransitionLayer: (direction, frame) =>
          addKind((p, id, now) => A.addTransitionLayer(p, { id, direction, frame }, now)),
        addDeviceLayer: (mockup, videoLayerId) =>
          addKind((p, id, now) => A.addDeviceLayer(p, { id, mockup, videoLayerId }, now)),

        patchScreenRecordingCursor: (id, patch) => void apply((p, now) => A.patchScreenRecordingCursor(p, id, patch, now)),
        patchScreenRecordingClicks: (id, patch) => void apply((p, now) => A.patchScreenRecordingClicks(p, id, patch, now)),

        attachVideoToDevice: (deviceId, layerId) => void apply((p, now) => A.attachVideoToDevice(p, deviceId, layerId, now)),
        applyCameraPreset: (deviceId, presetId) => {
          const device = findDevice(deviceId)
          const preset = findCameraMotionPreset(presetId)
          if (!device || !preset) return
          const keyframes = preset.build(device.durationInFrames, device)
          apply((p, now) => A.setCameraPreset(p, deviceId, presetId, keyframes, now))
        },
        addCameraSegmentFromPreset: (deviceId, presetId, frame) => {
          const project = get().project
          const device = findDevice(deviceId)
          const preset = CAMERA_SEGMENT_PRESETS.find((s) => s.id === presetId)
          if (!project || !device || !preset) return null
          const { start, length } = A.cameraSegmentPlacement(project, device, frame)
          const segment = segmentFromPreset(preset, start, length, project.fps || 30)
          return apply((p, now) => A.addCameraSegment(p, deviceId, segment, now)) ? segment.id : null
        },
        addBlankCameraSegment: (deviceId, frame) => {
          const project = get().project
          const device = findDevice(deviceId)
          if (!project || !device) return null
          const { start, length } = A.cameraSegmentPlacement(project, device, frame)
          const segment = blankCameraSegment(start, length, project.fps || 30)
          return apply((p, now) => A.addCameraSegment(p, deviceId, segment, now)) ? segment.id : null
        },
        updateCameraSegment: (deviceId, segmentId, patch) =>
          void apply((p, now) => A.updateCameraSegment(p, deviceId, segmentId, patch, now)),
        removeCameraSegment: (deviceId, segmentId) =>
          void apply((p, now) => A.removeCameraSegment(p, deviceId, segmentId, now)),

        addBackgroundSegment: (background, frame, label) =>
          applyWithId((p, id, now) => A.addBackgroundSegment(p, { id, background, frame, label }, now)),
        updateBackgroundSegment: (id, patch) => void apply((p, now) => A.updateBackgroundSegment(p, id, patch, now)),
        removeBackgroundSegment: (id) => void apply((p, now) => A.removeBackgroundSegment(p, id, now)),

        insertBlock: (block, frame) => {
          const project = get().project
          if (!project || block.layers.length === 0) return []
          const copies = retimeLayers(block.layers, {
            atFrame: Math.max(0, round(frame)),
            fromFps: block.fps,
            toFps: project.fps || 30,
          })
          return apply((p, now) => A.appendBlockLayers(p, copies, now)) ? copies.map((l) => l.id) : []
        },
        saveProjectAsBlock: async (args) => {
          const project = get().project
          if (!project) return null
          const block = A.blockFromLayers(project, args, deps.newId(), deps.now())
          if (!block) return null
          await deps.saveBlock(block)
          return block
        },

        undo: () => {
          const s = get()
          const step = s.project && undoStep(s.project, s)
          if (step) install(step)
        },
        redo: () => {
          const s = get()
          const step = s.project && redoStep(s.project, s)
          if (step) install(step)
        },
        saveNow: () => autosave?.saveNow() ?? Promise.resolve(),
        flushSave: () => autosave?.flush() ?? Promise.resolve(),
        dropPendingSave: () => autosave?.cancel(),
      }
    }),
  )

  const saver = createAutosave<Project>({
    getProject: () => store.getState().project,
    // A drag reports "pending" on every move: only a real change notifies the subscribers.
    setStatus: (status) => {
      const s = store.getState()
      if (s.saveStatus === status.saveStatus && (status.lastSavedAt === undefined || status.lastSavedAt === s.lastSavedAt)) return
      store.setState(status)
    },
    save: (project) => deps.save(project),
    now: deps.now,
  })
  autosave = saver

  // History first, then autosave, right after every change of the open project.
  store.subscribe(
    (s) => s.project,
    (next, prev) => {
      if (!next) return
      if (!installing && prev) {
        const s = store.getState()
        const recorded = recordChange({ past: s.past, future: s.future }, prev, next, deps.now(), lastCountedAt)
        lastCountedAt = recorded.lastCountedAt
        if (recorded.stacks.past !== s.past) store.setState(recorded.stacks)
      }
      saver.changed()
    },
  )

  deps.onProjectDeleting((projectId) => {
    if (store.getState().project?.id === projectId) saver.cancel()
  })

  return store
}

export const useProjectStore = createProjectStore()
