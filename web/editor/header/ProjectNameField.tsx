import { useRef, useState } from 'react'
import { useProjectStore } from '@/store/useProjectStore'
import { Tooltip } from '@/ui/Tooltip'

/** The project's name; a double-click edits it, Enter or leaving the field stores it, Escape drops it. */
export function ProjectNameField() {
  const name = useProjectStore((s) => s.project?.name ?? '')
  const patchProject = useProjectStore((s) => s.patchProject)
  const [editing, setEditing] = useState(false)
  const [text, setText] = useState('')
  // Set when Enter or Escape already ended the edit, so the blur that follows stores nothing more.
  const ended = useRef(false)

  const start = () => {
    ended.current = false
    setText(name)
    setEditing(true)
  }
  const cancel = () => {
    ended.current = true
    setEditing(false)
  }
  const commit = () => {
    if (ended.current) return
    ended.current = true
    setEditing(false)
    const next = text.trim()
    if (next && next !== name) patchProject({ name: next })
  }

  if (editing) {
    return (
      <input
        aria-label="Project name"
        autoFocus
        onFocus={(e) => e.currentTarget.select()}
        value={text}
        onChange={(e) => setText(e.target.value)}
        onBlur={commit}
        onKeyDown={(e) => {
          if (e.key === 'Enter') commit()
          else if (e.key === 'Escape') cancel()
        }}
        className="no-drag h-7 w-[280px] max-w-[280px] rounded-md border border-[var(--k-primary)] bg-[var(--bg-1)] px-2 text-[13px] font-medium text-[var(--text-1)] outline-none"
      />
    )
  }
  return (
    <Tooltip content="Double-click to rename">
      <button
        type="button"
        onDoubleClick={start}
        className="no-drag h-7 max-w-[280px] truncate rounded-md px-2 text-[13px] font-medium text-[var(--text-1)] hover:bg-[var(--bg-3)]"
      >
        {name}
      </button>
    </Tooltip>
  )
}
