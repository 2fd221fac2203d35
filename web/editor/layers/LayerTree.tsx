import { memo, useCallback, useMemo, useRef, useState } from 'react'
import { cn } from '@/ui'
import type { Layer } from '@/model/project'
import { useProjectStore } from '@/store/useProjectStore'
import { useEditorSession, useSegmentSelection, useSessionActions, rowOffsets, useRowWindow, BACKGROUND_SELECTION_ID } from '@/editor/session'
import { buildLayerTree, matchesLayerFilter, treeLayersKeeper, type TreeRow } from './layerTree'
import { BackgroundRow, BackgroundSegmentRow, CameraSegmentRow, LayerRow, layerRowLook, type LayerTreeActions } from './LayerTreeRow'
import { useRootDrag, type RootDragState } from './useRootDrag'

/** Every row is 28 pixels high, with a pixel between rows. */
const TREE_ROW_PITCH = 29

const dropLine = <div aria-hidden className="mx-1 h-0.5 rounded bg-[var(--k-primary)]" />

/**
 * The tree of the layers panel. It reads the store through narrow selectors and hands each row
 * only what it draws, with callbacks that never change, so an edit re-renders the rows it shows
 * in and a timing change (a bar dragged in the timeline) re-renders none.
 */
export const LayerTree = memo(function LayerTree({ filter }: { filter: string }) {
  const [keepTreeLayers] = useState(treeLayersKeeper)
  const layers = useProjectStore((s) => keepTreeLayers(s.project!.layers))
  const backgroundSegments = useProjectStore((s) => s.project!.backgroundSegments)
  const selectedLayerId = useProjectStore((s) => s.project!.selectedLayerId)
  const { bg: selectedBgSegmentId, camera: selectedCameraSegmentId } = useSegmentSelection()
  const session = useEditorSession()
  const select = useSessionActions()
  const [expanded, setExpanded] = useState<Record<string, boolean>>({})
  const treeRef = useRef<HTMLDivElement>(null)

  const isExpanded = useCallback((id: string) => expanded[id] !== false, [expanded])
  const rows = useMemo(() => buildLayerTree({ layers, backgroundSegments }, isExpanded), [layers, backgroundSegments, isExpanded])
  const store = useProjectStore.getState
  const { drag, start } = useRootDrag(
    treeRef,
    layers,
    (ids) => store().reorderLayers(ids),
    (id, device) => store().attachLayerToDevice(id, device),
  )

  // The callbacks read the segment selection when they run, so they can stay the same objects.
  const actions = useMemo<LayerTreeActions>(() => {
    const openInspector = () => store().patchUI({ inspectorCollapsed: false })
    return {
      toggle: (id) => setExpanded((e) => ({ ...e, [id]: e[id] === false })),
      selectBackground: () => {
        store().selectLayer(BACKGROUND_SELECTION_ID)
        select.clearSegmentSelection()
        openInspector()
      },
      selectBgSegment: (id) => {
        store().selectLayer(BACKGROUND_SELECTION_ID)
        select.selectBgSegment(id)
        openInspector()
      },
      deleteBgSegment: (id) => {
        store().removeBackgroundSegment(id)
        if (session.get().selection.bg === id) select.selectBgSegment(null)
      },
      selectCameraSegment: (deviceId, id) => {
        store().selectLayer(deviceId)
        select.selectCameraSegment(id)
        openInspector()
      },
      deleteCameraSegment: (deviceId, id) => {
        store().removeCameraSegment(deviceId, id)
        if (session.get().selection.camera === id) select.selectCameraSegment(null)
      },
      selectLayer: (id) => {
        store().selectLayer(id)
        select.clearSegmentSelection()
      },
      renameLayer: (id, name) => store().updateLayer(id, { name }),
      patchLayer: (id, patch: Partial<Layer>) => store().updateLayer(id, patch),
      duplicateLayer: (id) => void store().duplicateLayer(id),
      removeLayer: (id) => store().removeLayer(id),
      startDrag: start,
    }
  }, [store, start, session, select])

  const drawRow = (row: TreeRow) => {
    switch (row.kind) {
      case 'background':
        return (
          <BackgroundRow
            id={row.id}
            selected={selectedLayerId === row.id}
            expandable={row.expandable}
            expanded={isExpanded(row.id)}
            segmentCount={row.segmentCount}
            actions={actions}
          />
        )
      case 'bg-segment':
        return <BackgroundSegmentRow id={row.id} depth={row.depth} segment={row.segment} selected={selectedBgSegmentId === row.id} actions={actions} />
      case 'camera-segment':
        return (
          <CameraSegmentRow
            id={row.id}
            deviceId={row.device.id}
            depth={row.depth}
            label={row.segment.label}
            category={row.segment.category}
            selected={selectedCameraSegmentId === row.id}
            actions={actions}
          />
        )
      case 'layer':
        return (
          <LayerRow
            {...layerRowLook(row.layer)}
            depth={row.depth}
            expandable={row.expandable}
            expanded={isExpanded(row.id)}
            selected={selectedLayerId === row.id}
            dimmed={!matchesLayerFilter(row.layer.name, filter)}
            dragging={drag?.layerId === row.id}
            attachTarget={drag?.attachTo === row.id}
            actions={actions}
          />
        )
    }
  }

  // Only the rows near the panel's viewport are in the page; the tree keeps the height of all.
  const offsets = useMemo(() => rowOffsets(rows.map(() => TREE_ROW_PITCH)), [rows])
  const shown = useRowWindow(treeRef, offsets)
  // Each root row's place among the roots, which a drag's drop position counts in.
  const rootIndexes = useMemo(() => {
    let next = 0
    return rows.map((r) => (r.kind === 'layer' && r.depth === 0 ? next++ : -1))
  }, [rows])
  const rootCount = rootIndexes.reduce((n, i) => (i >= 0 ? n + 1 : n), 0)
  const allShown = shown.end === rows.length
  return (
    <div
      ref={treeRef}
      role="tree"
      aria-label="Layers"
      className={cn('flex flex-col gap-px', drag && 'cursor-grabbing')}
      style={{ minHeight: Math.max(0, offsets[rows.length] - 1), paddingTop: offsets[shown.start] }}
    >
      {rows.slice(shown.start, shown.end).map((row, i) => {
        const rootIndex = rootIndexes[shown.start + i]
        return (
          <div key={`${row.kind}:${row.id}`} data-tree-row={row.id} data-root-index={rootIndex >= 0 ? rootIndex : undefined}>
            {rootIndex >= 0 && dropsAt(drag, rootIndex) ? dropLine : null}
            {drawRow(row)}
          </div>
        )
      })}
      {allShown && dropsAt(drag, rootCount) && rootCount > 0 ? dropLine : null}
    </div>
  )
})

const dropsAt = (drag: RootDragState | null, position: number) => drag?.position === position
