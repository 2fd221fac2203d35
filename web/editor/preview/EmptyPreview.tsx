import { useDropzone } from 'react-dropzone'
import { Film, Image as ImageIcon, Upload, Video } from 'lucide-react'
import { isDesktopRuntime } from '@/platform'
import { cn } from '@/ui/cn'
import { EDITOR_EVENTS, dispatchEditorEvent, sourceFromFile, type ImportSource, chooseFilesNatively } from '@/editor/session'

export const MEDIA_ACCEPT = { 'video/*': [], 'audio/*': [], 'image/*': [] }

/** The drop area of a project with nothing in it yet; a click opens the file picker. */
export function EmptyPreview({ onImport }: { onImport(sources: ImportSource[]): void }) {
  const { getRootProps, getInputProps, isDragActive, open } = useDropzone({
    accept: MEDIA_ACCEPT,
    noClick: true,
    onDrop: (files) => onImport(files.map(sourceFromFile)),
  })
  const choose = async () => {
    const picked = await chooseFilesNatively()
    if (picked) onImport(picked)
    else open()
  }
  return (
    <div className="flex h-full items-center justify-center p-6">
      <div
        {...getRootProps({ onClick: () => void choose() })}
        className={cn(
          'flex min-h-[420px] w-full max-w-[672px] cursor-pointer flex-col items-center justify-center gap-4 rounded-2xl border-2 border-dashed px-8 text-center transition-colors',
          isDragActive
            ? 'border-[var(--k-primary)] bg-[var(--k-primary-soft)] text-[var(--k-primary)]'
            : 'border-[var(--border-strong)] bg-[var(--bg-1)] hover:border-[var(--text-3)]',
        )}
      >
        <input {...getInputProps()} />
        <div className={cn('flex size-14 items-center justify-center rounded-2xl', isDragActive ? 'bg-[var(--k-primary)]/20' : 'bg-[var(--bg-3)]')}>
          <Upload className={cn('size-6', isDragActive ? 'text-[var(--k-primary)]' : 'text-[var(--text-2)]')} />
        </div>
        <div className="flex flex-col gap-1.5">
          <h2 className="text-xl font-semibold text-[var(--text-1)]">Start with your app</h2>
          <p className="text-sm text-[var(--text-2)]">Drop a screen recording, video, or image here.</p>
        </div>
        <div className="flex gap-2 text-xs text-[var(--text-2)]">
          <span className="flex items-center gap-1 rounded-full bg-[var(--bg-3)] px-2.5 py-1">
            <Video className="size-3.5" /> Video
          </span>
          <span className="flex items-center gap-1 rounded-full bg-[var(--bg-3)] px-2.5 py-1">
            <ImageIcon className="size-3.5" /> Image
          </span>
        </div>
        <span className="rounded-md bg-[var(--bg-3)] px-3 py-1.5 text-[13px] font-medium text-[var(--text-1)]">Choose files</span>
        {isDesktopRuntime() ? (
          <button
            type="button"
            onClick={(e) => {
              e.stopPropagation()
              dispatchEditorEvent(EDITOR_EVENTS.openRecord)
            }}
            className="flex items-center gap-1.5 rounded-md bg-[var(--k-primary)] px-3 py-1.5 text-[13px] font-medium text-[var(--k-primary-fg)] hover:bg-[var(--k-primary-hover)]"
          >
            <Film className="size-4" /> Record your screen
          </button>
        ) : null}
      </div>
    </div>
  )
}
