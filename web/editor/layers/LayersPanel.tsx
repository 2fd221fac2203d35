import { useCallback, useEffect, useMemo, useRef, useState } from 'react'
import { Blocks, PanelLeftClose, PanelLeftOpen, Search, X } from 'lucide-react'
import { Button, Tooltip, cn } from '@/ui'
import type { Layer } from '@/model/project'
import { useProjectStore } from '@/store/useProjectStore'
import { usePlayer } from '@/editor/preview/PlayerContext'
import { EDITOR_EVENTS } from '@/editor/editorEvents'
import { BACKGROUND_SELECTION_ID } from '@/editor/background/presetFilter'
import { MediaPanel } from '@/editor/media/MediaPanel'
import { BlocksDialog } from '@/editor/libraries/BlocksDialog'
import { BUILT_IN_BLOCKS } from '@/templates/blocks'
import { TemplatePreview } from '@/templates/TemplatePreview'
import { LottieLibraryDialog } from '@/editor/libraries/LottieLibraryDialog'
import { importLottieFile } from '@/editor/libraries/readLottieFile'
import { RecordDialog } from '@/recording/RecordDialog'
import { AddElementMenu } from './AddElementMenu'
import { buildLayerTree, matchesLayerFilter } from './layerTree'
import { LayerTreeRow, type RowHandlers } from './LayerTreeRow'
import { useRootDrag } from './useRootDrag'
import { useFilePicker, useMediaPicker } from './useFilePicker'

export function LayersPanel() {
  const project = useProjectStore((s) => s.project)
  const collapsed = useProjectStore((s) => s.project?.ui.sidebarCollapsed ?? false)
  const toggleSidebar = useProjectStore((s) => s.toggleSidebar)
  const [recordOpen, setRecordOpen] = useState(false)
  const closeRecording = useCallback(() => setRecordOpen(false), [])
  // Held here rather than in the column, so the filter outlives a collapse of the panel.
  const [filterOpen, setFilterOpen] = useState(false)
  const [filter, setFilter] = useState('')

  useEffect(() => {
    const open = () => setRecordOpen(true)
    window.addEventListener(EDITOR_EVENTS.openRecord, open)
    return () => window.removeEventListener(EDITOR_EVENTS.openRecord, open)
  }, [])

  if (!project) return null
  return (
    <>
      {collapsed ? (
        <div className="flex h-full w-8 flex-col items-center pt-2">
          <Tooltip content="Show layers panel (Ctrl+1)" side="right">
            <Button size="icon" variant="ghost" aria-label="Show layers panel (Ctrl+1)" onClick={toggleSidebar}>
              <PanelLeftOpen />
            </Button>
          </Tooltip>
        </div>
      ) : (
        <LayersColumn onOpenRecording={() => setRecordOpen(true)} filter={{ open: filterOpen, setOpen: setFilterOpen, text: filter, setText: setFilter }} />
      )}
      {recordOpen ? <RecordDialog onClose={closeRecording} /> : null}
    </>
  )
}

interface FilterState {
  open: boolean
  setOpen(open: boolean): void
  text: string
  setText(text: string): void
}

function LayersColumn({ onOpenRecording, filter: filterState }: { onOpenRecording(): void; filter: FilterState }) {
  const { open: filterOpen, setOpen: setFilterOpen, text: filter, setText: setFilter } = filterState
  const project = useProjectStore((s) => s.project)!
  const store = useProjectStore.getState
  const { currentFrame, selectedBgSegmentId, selectedCameraSegmentId, selectBgSegment, selectCameraSegment, clearSegmentSelection } = usePlayer()
  const [expanded, setExpanded] = useState<Record<string, boolean>>({})
  const [blocksOpen, setBlocksOpen] = useState(false)
  const [lottieOpen, setLottieOpen] = useState(false)
  const filterRef = useRef<HTMLInputElement>(null)
  const treeRef = useRef<HTMLDivElement>(null)
  const pickFiles = useFilePicker()
  const pickMedia = useMediaPicker()

  const openFilter = useCallback(() => {
    setFilterOpen(true)
    requestAnimationFrame(() => {
      filterRef.current?.focus()
      filterRef.current?.select()
    })
  }, [setFilterOpen])
  useEffect(() => {
    window.addEventListener(EDITOR_EVENTS.focusLayerSearch, openFilter)
    return () => window.removeEventListener(EDITOR_EVENTS.focusLayerSearch, openFilter)
  }, [openFilter])

  const isExpanded = useCallback((id: string) => expanded[id] !== false, [expanded])
  const rows = useMemo(() => buildLayerTree(project, isExpanded), [project, isExpanded])
  const { drag, start } = useRootDrag(treeRef, project.layers, (ids) => store().reorderLayers(ids), (id, device) => store().attachLayerToDevice(id, device))

  const openInspector = () => store().patchUI({ inspectorCollapsed: false })
  const handlers: RowHandlers = {
    isExpanded,
    toggle: (id) => setExpanded((e) => ({ ...e, [id]: e[id] === false })),
    selectedLayerId: project.selectedLayerId,
    selectedBgSegmentId,
    selectedCameraSegmentId,
    filter,
    dimmed: (layer: Layer) => !matchesLayerFilter(layer.name, filter),
    draggingId: drag?.layerId ?? null,
    attachTargetId: drag?.attachTo ?? null,
    selectBackground: () => {
      store().selectLayer(BACKGROUND_SELECTION_ID)
      clearSegmentSelection()
      openInspector()
    },
    selectBgSegment: (id) => {
      store().selectLayer(BACKGROUND_SELECTION_ID)
      selectBgSegment(id)
      openInspector()
    },
    deleteBgSegment: (id) => {
      store().removeBackgroundSegment(id)
      if (selectedBgSegmentId === id) selectBgSegment(null)
    },
    selectCameraSegment: (deviceId, id) => {
      store().selectLayer(deviceId)
      selectCameraSegment(id)
      openInspector()
    },
    deleteCameraSegment: (deviceId, id) => {
      store().removeCameraSegment(deviceId, id)
      if (selectedCameraSegmentId === id) selectCameraSegment(null)
    },
    selectLayer: (id) => {
      store().selectLayer(id)
      clearSegmentSelection()
    },
    renameLayer: (id, name) => store().updateLayer(id, { name }),
    patchLayer: (id, patch) => store().updateLayer(id, patch),
    duplicateLayer: (id) => void store().duplicateLayer(id),
    removeLayer: (id) => store().removeLayer(id),
    startDrag: start,
  }

  const importLottie = () =>
    pickFiles('.json,.lottie,application/json', false, async ([file]) => {
      if (!file) return
      const result = await importLottieFile(file)
      if (result.ok) store().addLottieLayer('', result.name, result.animationData)
      else window.alert(result.message)
    })

  let rootIndex = 0
  const rootCount = rows.filter((r) => r.kind === 'layer' && r.depth === 0).length
  const dropLine = <div aria-hidden className="mx-1 h-0.5 rounded bg-[var(--k-primary)]" />

  return (
    <div className="flex h-full min-h-0 flex-col">
      <div className="flex h-10 shrink-0 items-center gap-1 border-b border-[var(--border-subtle)] px-2">
        <span className="mr-auto text-[12px] font-semibold text-[var(--text-1)]">Layers</span>
        <Tooltip content="Search layers (Ctrl+F)">
          <Button size="icon" variant="ghost" aria-label="Search layers (Ctrl+F)" data-active={filterOpen} onClick={() => (filterOpen ? setFilterOpen(false) : openFilter())}>
            <Search />
          </Button>
        </Tooltip>
        <Tooltip content="Insert a block">
          <Button size="icon" variant="ghost" aria-label="Insert a block" onClick={() => setBlocksOpen(true)}>
            <Blocks />
          </Button>
        </Tooltip>
        <AddElementMenu
          currentFrame={currentFrame}
          actions={store()}
          pulse={project.layers.length === 0}
          onOpenRecording={onOpenRecording}
          onOpenLottie={() => setLottieOpen(true)}
          onPickFiles={(accept) => void pickMedia(accept)}
        />
        <Tooltip content="Hide layers panel (Ctrl+1)">
          <Button size="icon" variant="ghost" aria-label="Hide layers panel (Ctrl+1)" onClick={() => store().toggleSidebar()}>
            <PanelLeftClose />
          </Button>
        </Tooltip>
      </div>
      {filterOpen ? (
        <div className="flex shrink-0 items-center gap-1 border-b border-[var(--border-subtle)] px-2 py-1.5">
          <input
            ref={filterRef}
            value={filter}
            placeholder="Filter layers"
            aria-label="Filter layers"
            onChange={(e) => setFilter(e.target.value)}
            onKeyDown={(e) => {
              if (e.key !== 'Escape') return
              e.stopPropagation()
              setFilter('')
              setFilterOpen(false)
            }}
            className="h-7 min-w-0 flex-1 rounded-md border border-[var(--border-default)] bg-[var(--bg-0)] px-2 text-[12px] text-[var(--text-1)] outline-none placeholder:text-[var(--text-3)] focus:border-[var(--k-primary)]"
          />
          <Tooltip content="Clear">
            <Button size="icon" variant="ghost" aria-label="Clear" onClick={() => setFilter('')}>
              <X />
            </Button>
          </Tooltip>
        </div>
      ) : null}
      <div className="min-h-0 flex-1 overflow-y-auto px-1.5 py-1.5">
        {project.layers.length === 0 ? (
          <div className="px-2 pb-2 pt-1 text-[12px] text-[var(--text-3)]">
            <p className="font-medium text-[var(--text-2)]">No layers yet.</p>
            <p>
              Click <strong className="text-[var(--text-1)]">+ Add</strong> to drop in a video, text, or screen recording.
            </p>
          </div>
        ) : null}
        <div ref={treeRef} role="tree" aria-label="Layers" className={cn('flex flex-col gap-px', drag && 'cursor-grabbing')}>
          {rows.map((row) => {
            const isRoot = row.kind === 'layer' && row.depth === 0
            const line = isRoot && drag?.position === rootIndex ? dropLine : null
            if (isRoot) rootIndex++
            return (
              <div key={`${row.kind}:${row.id}`}>
                {line}
                <LayerTreeRow row={row} h={handlers} />
              </div>
            )
          })}
          {drag?.position === rootCount && rootCount > 0 ? dropLine : null}
        </div>
      </div>
      <MediaPanel projectId={project.id} />
      {blocksOpen ? <BlocksDialog frame={currentFrame} builtIn={BUILT_IN_BLOCKS} Preview={TemplatePreview} onClose={() => setBlocksOpen(false)} /> : null}
      {lottieOpen ? (
        <LottieLibraryDialog onClose={() => setLottieOpen(false)} onPick={(src, name) => store().addLottieLayer(src, name)} onImport={importLottie} />
      ) : null}
    </div>
  )
}
