import { useCallback, useEffect, useRef, useState } from 'react'
import { Blocks, PanelLeftClose, PanelLeftOpen, Search, X } from 'lucide-react'
import { Button, Tooltip } from '@/ui'
import { useProjectStore } from '@/store/useProjectStore'
import { EDITOR_EVENTS, importLottieFile, useEditorPanel, useEditorSession, useFilePicker, useMediaPicker } from '@/editor/session'
import { BUILT_IN_BLOCKS } from '@/templates/blocks'
import { TemplatePreview } from '@/templates/TemplatePreview'
import { RecordDialog } from '@/recording/RecordDialog'
import { AddElementMenu } from './AddElementMenu'
import { LayerTree } from './LayerTree'

export function LayersPanel() {
  const hasProject = useProjectStore((s) => s.project !== null)
  const collapsed = useProjectStore((s) => s.project?.ui.sidebarCollapsed ?? false)
  const toggleSidebar = useProjectStore((s) => s.toggleSidebar)
  const [recordOpen, setRecordOpen] = useState(false)
  const closeRecording = useCallback(() => setRecordOpen(false), [])
  // Held here rather than in the column, so the filter outlives a collapse of the panel.
  const [filterOpen, setFilterOpen] = useState(false)
  const [filter, setFilter] = useState('')
  // Set by Ctrl+F and the search button; the column takes it once the field is on screen.
  const focusFilter = useRef(false)
  const [, setFilterRequest] = useState(0)
  const openFilter = useCallback(() => {
    focusFilter.current = true
    setFilterOpen(true)
    setFilterRequest((n) => n + 1)
  }, [])

  // Listened for here, so Ctrl+F works while the panel is collapsed too: it opens the panel.
  useEffect(() => {
    const onFind = () => {
      const s = useProjectStore.getState()
      if (s.project?.ui.sidebarCollapsed) s.toggleSidebar()
      openFilter()
    }
    window.addEventListener(EDITOR_EVENTS.focusLayerSearch, onFind)
    return () => window.removeEventListener(EDITOR_EVENTS.focusLayerSearch, onFind)
  }, [openFilter])

  useEffect(() => {
    const open = () => setRecordOpen(true)
    window.addEventListener(EDITOR_EVENTS.openRecord, open)
    return () => window.removeEventListener(EDITOR_EVENTS.openRecord, open)
  }, [])

  if (!hasProject) return null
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
        <LayersColumn onOpenRecording={() => setRecordOpen(true)} filter={{ open: filterOpen, setOpen: setFilterOpen, openWithFocus: openFilter, focusPending: focusFilter, text: filter, setText: setFilter }} />
      )}
      {recordOpen ? <RecordDialog onClose={closeRecording} /> : null}
    </>
  )
}

interface FilterState {
  open: boolean
  setOpen(open: boolean): void
  /** Opens the filter and focuses its field, selecting its text. */
  openWithFocus(): void
  focusPending: { current: boolean }
  text: string
  setText(text: string): void
}

function LayersColumn({ onOpenRecording, filter: filterState }: { onOpenRecording(): void; filter: FilterState }) {
  const { open: filterOpen, setOpen: setFilterOpen, openWithFocus: openFilter, focusPending, text: filter, setText: setFilter } = filterState
  const projectId = useProjectStore((s) => s.project!.id)
  const empty = useProjectStore((s) => s.project!.layers.length === 0)
  const store = useProjectStore.getState
  const session = useEditorSession()
  const MediaPanel = useEditorPanel('MediaPanel')
  const BlocksDialog = useEditorPanel('BlocksDialog')
  const LottieLibraryDialog = useEditorPanel('LottieLibraryDialog')
  // The frame a chosen block starts at: the playhead when the dialog opened (read then, so the
  // column does not re-render with every frame the player shows).
  const [blocksAt, setBlocksAt] = useState<number | null>(null)
  const [lottieOpen, setLottieOpen] = useState(false)
  const filterRef = useRef<HTMLInputElement>(null)
  const pickFiles = useFilePicker()
  const pickMedia = useMediaPicker()

  useEffect(() => {
    if (!focusPending.current || !filterRef.current) return
    focusPending.current = false
    filterRef.current.focus()
    filterRef.current.select()
  })

  const importLottie = () =>
    pickFiles('.json,.lottie,application/json', false, async ([file]) => {
      if (!file) return
      const result = await importLottieFile(file)
      if (result.ok) store().addLottieLayer('', result.name, result.animationData)
      else window.alert(result.message)
    })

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
          <Button size="icon" variant="ghost" aria-label="Insert a block" onClick={() => setBlocksAt(session.get().currentFrame)}>
            <Blocks />
          </Button>
        </Tooltip>
        <AddElementMenu
          currentFrame={() => session.get().currentFrame}
          actions={store()}
          pulse={empty}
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
        {empty ? (
          <div className="px-2 pb-2 pt-1 text-[12px] text-[var(--text-3)]">
            <p className="font-medium text-[var(--text-2)]">No layers yet.</p>
            <p>
              Click <strong className="text-[var(--text-1)]">+ Add</strong> to drop in a video, text, or screen recording.
            </p>
          </div>
        ) : null}
        <LayerTree filter={filter} />
      </div>
      <MediaPanel projectId={projectId} />
      {blocksAt !== null ? <BlocksDialog frame={blocksAt} builtIn={BUILT_IN_BLOCKS} Preview={TemplatePreview} onClose={() => setBlocksAt(null)} /> : null}
      {lottieOpen ? (
        <LottieLibraryDialog onClose={() => setLottieOpen(false)} onPick={(src, name) => store().addLottieLayer(src, name)} onImport={importLottie} />
      ) : null}
    </div>
  )
}
