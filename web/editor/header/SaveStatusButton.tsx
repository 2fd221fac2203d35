import { AlertCircle, Check, CircleDashed } from 'lucide-react'
import { useProjectStore } from '@/store/useProjectStore'
import { Tooltip } from '@/ui/Tooltip'
import { cn } from '@/ui/cn'
import { saveStatusText } from './saveStatusText'

const look = {
  idle: { icon: CircleDashed, colour: 'text-[var(--text-3)]' },
  pending: { icon: CircleDashed, colour: 'text-[var(--k-warning)]' },
  saving: { icon: CircleDashed, colour: 'text-[var(--text-2)] animate-pulse' },
  saved: { icon: Check, colour: 'text-[var(--k-success)]' },
  error: { icon: AlertCircle, colour: 'text-[var(--k-danger)]' },
} as const

/** The save state as an icon; a click writes the project now. */
export function SaveStatusButton() {
  const status = useProjectStore((s) => s.saveStatus)
  const lastSavedAt = useProjectStore((s) => s.lastSavedAt)
  const saveNow = useProjectStore((s) => s.saveNow)
  const text = saveStatusText(status, lastSavedAt)
  const { icon: Icon, colour } = look[status]
  return (
    <Tooltip content={text}>
      <button
        type="button"
        aria-label={text}
        data-status={status}
        onClick={() => void saveNow()}
        className={cn('no-drag flex size-7 items-center justify-center rounded-md hover:bg-[var(--bg-3)]', colour)}
      >
        <Icon className="size-4" />
      </button>
    </Tooltip>
  )
}
