import { useCallback, useEffect, useMemo, useState } from 'react'
import { Blocks } from 'lucide-react'
import { Button, ConfirmDialog, Dialog, cn } from '@/ui'
import type { Block } from '@/model/records'
import { listUserBlocks, deleteUserBlock } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { BLOCK_CATEGORIES, filterBlocks } from './blockCatalog'
import { BlockCard, type BlockPreviewComponent } from './BlockCard'

const field =
  'h-8 rounded-md border border-[var(--border-default)] bg-[var(--bg-0)] px-2 text-[12px] text-[var(--text-1)] outline-none placeholder:text-[var(--text-3)] focus:border-[var(--k-primary)]'

export interface BlocksDialogProps {
  onClose(): void
  /** The playhead, where a chosen block starts. */
  frame: number
  /** The shipped blocks, listed after the user's own. */
  builtIn: readonly Block[]
  Preview: BlockPreviewComponent
}

export function BlocksDialog({ onClose, frame, builtIn, Preview }: BlocksDialogProps) {
  const layerCount = useProjectStore((s) => s.project?.layers.length ?? 0)
  const [userBlocks, setUserBlocks] = useState<Block[]>([])
  const [category, setCategory] = useState('all')
  const [search, setSearch] = useState('')
  const [saveOpen, setSaveOpen] = useState(false)
  const [name, setName] = useState('')
  const [saveCategory, setSaveCategory] = useState('title')
  const [saving, setSaving] = useState(false)
  const [saveError, setSaveError] = useState<string | null>(null)
  const [deleting, setDeleting] = useState<Block | null>(null)

  const reload = useCallback(() => {
    listUserBlocks()
      .then(setUserBlocks)
      .catch(() => setUserBlocks([]))
  }, [])
  useEffect(reload, [reload])

  const shown = useMemo(() => filterBlocks([...userBlocks, ...builtIn], category, search), [userBlocks, builtIn, category, search])
  const at = Math.round(frame)

  const save = async () => {
    const trimmed = name.trim()
    if (!trimmed || saving) return
    setSaving(true)
    setSaveError(null)
    try {
      const saved = await useProjectStore.getState().saveProjectAsBlock({ name: trimmed, category: saveCategory })
      if (!saved) throw new Error('The block could not be saved.')
      setName('')
      setSaveOpen(false)
      reload()
    } catch (e) {
      setSaveError(e instanceof Error ? e.message : String(e))
    } finally {
      setSaving(false)
    }
  }

  const chip = (id: string, label: string) => (
    <button
      key={id}
      type="button"
      aria-pressed={category === id}
      onClick={() => setCategory(id)}
      className={cn(
        'h-7 rounded-full border px-2.5 text-[11px] font-medium',
        category === id ? 'border-[var(--k-primary)] bg-[var(--k-primary)] text-white' : 'border-[var(--border-default)] text-[var(--text-2)] hover:bg-[var(--bg-3)]',
      )}
    >
      {label}
    </button>
  )

  return (
    <Dialog
      open
      onOpenChange={(open) => !open && onClose()}
      title={
        <span className="flex items-center gap-2">
          <Blocks className="size-4 text-[var(--k-primary)]" /> Blocks
          <span className="text-[12px] font-normal text-[var(--text-3)]">insert at {at}f</span>
        </span>
      }
      className="w-[min(1040px,94vw)] max-h-[88vh]"
    >
      <div className="flex flex-wrap items-center gap-2">
        <input aria-label="Search blocks" placeholder="Search blocks…" value={search} onChange={(e) => setSearch(e.target.value)} className={cn(field, 'w-48')} />
        <div role="group" aria-label="Block categories" className="flex flex-wrap gap-1">
          {chip('all', 'All')}
          {BLOCK_CATEGORIES.map((c) => chip(c.id, c.name))}
        </div>
        <Button size="sm" className="ml-auto" disabled={layerCount === 0} aria-expanded={saveOpen} onClick={() => setSaveOpen(!saveOpen)}>
          Save current as block
        </Button>
      </div>
      {saveOpen ? (
        <div className="flex flex-wrap items-center gap-2 rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-1)] p-2">
          <input
            autoFocus
            aria-label="Block name"
            placeholder="Block name…"
            value={name}
            onChange={(e) => setName(e.target.value)}
            onKeyDown={(e) => e.key === 'Enter' && void save()}
            className={cn(field, 'w-56')}
          />
          <select aria-label="Block category" value={saveCategory} onChange={(e) => setSaveCategory(e.target.value)} className={field}>
            {BLOCK_CATEGORIES.map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </select>
          <span className="text-[11px] text-[var(--text-3)]">saves all {layerCount} layers, timing normalized</span>
          <Button size="sm" variant="primary" className="ml-auto" disabled={!name.trim() || saving} onClick={() => void save()}>
            Save block
          </Button>
          {saveError ? (
            <p role="alert" className="w-full text-[11px] text-[var(--k-danger)]">
              {saveError}
            </p>
          ) : null}
        </div>
      ) : null}
      <div className="min-h-0 overflow-y-auto">
        {shown.length === 0 ? (
          <p className="py-10 text-center text-[12px] text-[var(--text-3)]">No blocks match.</p>
        ) : (
          <div className="grid grid-cols-2 gap-3 md:grid-cols-3 xl:grid-cols-4">
            {shown.map((block) => (
              <BlockCard
                key={`${block.tier}:${block.id}`}
                block={block}
                Preview={Preview}
                onInsert={() => {
                  useProjectStore.getState().insertBlock(block, at)
                  onClose()
                }}
                onDelete={() => setDeleting(block)}
              />
            ))}
          </div>
        )}
      </div>
      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(open) => !open && setDeleting(null)}
        title={deleting ? `Delete "${deleting.name}"?` : ''}
        description="This cannot be undone."
        confirmLabel="Delete"
        danger
        onConfirm={() => {
          if (deleting) void deleteUserBlock(deleting.id).catch(() => {}).finally(reload)
          setDeleting(null)
        }}
      />
    </Dialog>
  )
}
