import { useEffect, useState, type ReactNode } from 'react'
import { Dialog } from '@base-ui/react/dialog'
import { Download, Folder, LoaderCircle, X } from 'lucide-react'
import { useProjectStore } from '@/store/useProjectStore'
import { Button } from '@/ui/Button'
import { defaultExportPath, showInFiles } from './exportPaths'
import {
  EXPORT_FORMAT_OPTIONS,
  EXPORT_FPS_OPTIONS,
  EXPORT_QUALITY_OPTIONS,
  estimateExportSizeMb,
  pictureDetail,
  exportDurationLabel,
  exportProgressLabel,
  exportResolutionOptions,
  exportSize,
  formatEstimate,
  type ExportChoice,
  type ExportPhase,
} from './exportSettings'
import { runExport } from './runExport'
import type { ExportEvent, ExportFormat, ExportQuality, ExportResolution } from './types'

const LOG_TAIL = 30

export interface ExportDialogProps {
  open: boolean
  onOpenChange(open: boolean): void
}

/**
 * "Export your video": format, size, quality and frame rate with a size estimate, then the render with
 * its progress, the log of a failure and "Show in Files". Each opening starts from the defaults.
 */
export function ExportDialog({ open, onOpenChange }: ExportDialogProps) {
  const hasProject = useProjectStore((s) => s.project !== null)
  const [running, setRunning] = useState(false)
  const changeOpen = (next: boolean) => {
    if (!next && running) return // an export cannot be interrupted from here
    onOpenChange(next)
  }
  return (
    <Dialog.Root open={open && hasProject} onOpenChange={changeOpen}>
      <Dialog.Portal>
        <Dialog.Backdrop className="fixed inset-0 z-50 bg-black/60 backdrop-blur-sm" />
        <Dialog.Popup
          data-testid="export-dialog"
          className="fixed left-1/2 top-1/2 z-50 flex max-h-[calc(100vh-2rem)] w-[min(520px,92vw)] -translate-x-1/2 -translate-y-1/2 flex-col overflow-hidden rounded-xl border border-(--border-default) bg-(--bg-1) text-(--text-1) shadow-2xl shadow-black/60 outline-none"
        >
          <ExportPanel onRunningChange={setRunning} onClose={() => changeOpen(false)} running={running} />
        </Dialog.Popup>
      </Dialog.Portal>
    </Dialog.Root>
  )
}

interface PanelProps {
  running: boolean
  onRunningChange(running: boolean): void
  onClose(): void
}

function ExportPanel({ running, onRunningChange, onClose }: PanelProps) {
  const id = useProjectStore((s) => s.project?.id ?? '')
  const name = useProjectStore((s) => s.project?.name ?? '')
  const projectFps = useProjectStore((s) => s.project?.fps || 60)
  const durationInFrames = useProjectStore((s) => s.project?.durationInFrames ?? 0)
  const width = useProjectStore((s) => s.project?.resolution.width ?? 0)
  const height = useProjectStore((s) => s.project?.resolution.height ?? 0)
  const detail = useProjectStore((s) => (s.project ? pictureDetail(s.project) : 'flat'))

  const [format, setFormat] = useState<ExportFormat>('mp4')
  const [resolution, setResolution] = useState<ExportResolution>('1080p')
  const [quality, setQuality] = useState<ExportQuality>('med')
  const [fps, setFps] = useState(projectFps)
  const [outputPath, setOutputPath] = useState<string | null>(null)
  const [phase, setPhaseState] = useState<ExportPhase>('idle')
  const [progress, setProgress] = useState({ percent: 0, rendered: 0, total: 0 })
  const [log, setLog] = useState<string[]>([])
  const [error, setError] = useState<string | null>(null)

  const setPhase = (next: ExportPhase) => {
    setPhaseState(next)
    onRunningChange(next === 'running')
  }
  // The parent's flag must not stay set if the panel goes away mid-render (the project closed).
  useEffect(() => () => onRunningChange(false), [onRunningChange])

  // A fresh default name whenever the project or format changes while idle; a late answer is dropped.
  useEffect(() => {
    if (phase !== 'idle' || id === '') return
    let current = true
    defaultExportPath({ name }, format).then(
      (path) => current && setOutputPath(path),
      () => {},
    )
    return () => {
      current = false
    }
    // The name is read when the path is made; renaming alone does not make a new one.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, format, phase])

  const resolutionSize = { width, height }
  const size = exportSize(resolution, resolutionSize)
  const estimate = formatEstimate(estimateExportSizeMb({ durationInFrames, fps: projectFps, resolution: resolutionSize, detail }, { format, resolution, quality, fps }))

  const onEvent = (event: ExportEvent) => {
    switch (event.kind) {
      case 'progress':
        setProgress({ percent: event.percent, rendered: event.rendered, total: event.total })
        break
      case 'log':
        setLog((lines) => [...lines, event.line].slice(-LOG_TAIL))
        break
      case 'done':
        setOutputPath(event.outputPath)
        setProgress((p) => ({ ...p, percent: 1 }))
        setPhase('done')
        break
      case 'error':
        setError(event.message)
        setPhase('error')
        break
    }
  }

  const start = async () => {
    const project = useProjectStore.getState().project
    if (!project) return
    setPhase('running')
    setProgress({ percent: 0, rendered: 0, total: 0 })
    setLog([])
    setError(null)
    try {
      const path = outputPath ?? (await defaultExportPath(project, format))
      setOutputPath(path)
      await runExport(project, { format, resolution, quality, fps, outputPath: path }, onEvent)
    } catch (failure) {
      setError(failure instanceof Error ? failure.message : String(failure))
      setPhase('error')
    }
  }

  const fileName = outputPath ? outputPath.split('/').pop() : null
  const barColour = phase === 'error' ? 'bg-(--k-danger)' : phase === 'done' ? 'bg-(--k-success)' : 'bg-(--k-primary)'
  const barPercent = Math.max(2, progress.percent * 100)

  return (
    <>
      <header className="flex items-center gap-2 border-b border-(--border-subtle) px-4 py-3">
        <Download className="size-4 text-(--k-primary)" aria-hidden />
        <Dialog.Title className="text-[14px] font-semibold text-(--text-1)">Export your video</Dialog.Title>
        <span className="text-[11px] text-(--text-3)">{exportDurationLabel({ durationInFrames, fps: projectFps })}</span>
        <button
          type="button"
          aria-label="Close"
          onClick={onClose}
          disabled={running}
          className="ml-auto rounded-md p-1 text-(--text-3) hover:bg-(--bg-3) hover:text-(--text-1) disabled:cursor-not-allowed disabled:opacity-50"
        >
          <X className="size-4" />
        </button>
      </header>

      <div className="flex flex-col gap-4 overflow-y-auto px-4 py-4">
        <ExportField label="Format">
          <OptionGrid options={EXPORT_FORMAT_OPTIONS} value={format} onChange={setFormat} disabled={running} />
        </ExportField>
        <ExportField label={`Resolution · ${size.width}×${size.height}`}>
          <OptionGrid options={exportResolutionOptions(resolutionSize)} value={resolution} onChange={setResolution} disabled={running} />
        </ExportField>
        <ExportField label="Quality">
          <OptionGrid options={EXPORT_QUALITY_OPTIONS} value={quality} onChange={setQuality} disabled={running} />
        </ExportField>
        <ExportField label={`Frame rate · project ${projectFps}`}>
          <OptionGrid options={EXPORT_FPS_OPTIONS} value={fps} onChange={setFps} disabled={running} />
        </ExportField>

        <div className="flex items-center justify-between rounded-lg border border-(--border-subtle) bg-(--bg-2) px-3 py-2.5">
          <span className="text-[12px] text-(--text-2)">Estimated file size</span>
          <span data-testid="export-estimate" className="font-mono text-[13px] font-medium text-(--text-1)">
            {estimate}
          </span>
        </div>

        <ExportField label="Saved to">
          <div className="flex items-center gap-2 rounded-lg border border-(--border-subtle) bg-(--bg-2) px-3 py-2">
            <Folder className="size-4 shrink-0 text-(--text-3)" aria-hidden />
            <div className="min-w-0">
              <div data-testid="export-file-name" title={outputPath ?? undefined} className="truncate text-[12px] text-(--text-1)">
                {fileName ?? 'Vellorand exports folder'}
              </div>
              <div className="text-[10px] text-(--text-3)">Show in Files after export</div>
            </div>
          </div>
        </ExportField>

        {phase !== 'idle' && (
          <div className="flex flex-col gap-1.5">
            <div data-testid="export-progress-label" className="text-[12px] text-(--text-2)">
              {exportProgressLabel(phase, progress.percent, progress.rendered, progress.total)}
            </div>
            <div
              role="progressbar"
              aria-label="Export progress"
              aria-valuemin={0}
              aria-valuemax={100}
              aria-valuenow={Math.round(progress.percent * 100)}
              className="h-1.5 overflow-hidden rounded-full bg-(--bg-3)"
            >
              <div className={`h-full rounded-full transition-[width] duration-200 ${barColour}`} style={{ width: `${barPercent}%` }} />
            </div>
          </div>
        )}

        {phase === 'error' && log.length > 0 && (
          <pre
            data-testid="export-log"
            className="max-h-40 overflow-auto rounded-md border border-(--border-subtle) bg-(--bg-0) p-2 font-mono text-[10px] leading-snug whitespace-pre-wrap text-(--text-3)"
          >
            {log.join('\n')}
          </pre>
        )}
        {phase === 'error' && error !== null && (
          <p role="alert" className="text-[12px] break-words text-(--k-danger)">
            {error}
          </p>
        )}
      </div>

      <footer className="flex items-center justify-end gap-2 border-t border-(--border-subtle) px-4 py-3">
        {phase === 'done' && outputPath && (
          <Button onClick={() => showInFiles(outputPath).catch((e: unknown) => setError(String(e)))}>Show in Files</Button>
        )}
        <Button onClick={onClose} disabled={running}>
          {phase === 'done' ? 'Close' : 'Cancel'}
        </Button>
        {phase !== 'done' && (
          <Button variant="primary" onClick={start} disabled={running}>
            {running ? <LoaderCircle className="size-4 animate-spin" aria-hidden /> : <Download className="size-4" aria-hidden />}
            {running ? 'Exporting…' : phase === 'error' ? 'Retry' : 'Export'}
          </Button>
        )}
      </footer>
    </>
  )
}

function ExportField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div role="group" aria-label={label}>
      <div className="mb-1.5 text-[11px] font-medium text-(--text-2)">{label}</div>
      {children}
    </div>
  )
}

interface OptionGridProps<T> {
  options: readonly ExportChoice<T>[]
  value: T
  onChange: (value: NoInfer<T>) => void
  disabled: boolean
}

function OptionGrid<T extends string | number>({ options, value, onChange, disabled }: OptionGridProps<T>) {
  return (
    <div className="grid grid-cols-3 gap-1.5">
      {options.map((option) => {
        const selected = option.id === value
        return (
          <button
            key={option.id}
            type="button"
            aria-pressed={selected}
            disabled={disabled}
            onClick={() => onChange(option.id)}
            className={`flex flex-col items-start gap-0.5 rounded-lg border px-2.5 py-2 text-left transition-colors disabled:cursor-not-allowed disabled:opacity-50 ${
              selected ? 'border-(--k-primary) bg-(--k-primary-soft) text-(--text-1)' : 'border-(--border-default) bg-(--bg-2) text-(--text-2) enabled:hover:border-(--border-strong)'
            }`}
          >
            <span className="text-[12px] font-medium">{option.label}</span>
            <span className="text-[10px] text-(--text-3)">{option.hint}</span>
          </button>
        )
      })}
    </div>
  )
}
