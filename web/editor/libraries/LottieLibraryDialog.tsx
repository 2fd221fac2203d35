import { useEffect, useRef } from 'react'
import { Sparkles } from 'lucide-react'
import { Button, Dialog } from '@/ui'
import { open as openExternal } from '@/platform/shell'
import { BUILT_IN_LOTTIES, type LottieLibraryItem } from '@/editor/session'

const FREE_ANIMATIONS_URL = 'https://lottiefiles.com/free-animations/'

/** Plays one library animation in its tile; a tile whose animation cannot load stays empty. */
function LottieTile({ item }: { item: LottieLibraryItem }) {
  const box = useRef<HTMLDivElement>(null)
  useEffect(() => {
    let gone = false
    let destroy: (() => void) | undefined
    void (async () => {
      try {
        const [{ default: lottie }, data] = await Promise.all([import('lottie-web'), fetch(item.src).then((r) => (r.ok ? r.json() : Promise.reject(new Error(r.statusText))))])
        if (gone || !box.current) return
        const anim = lottie.loadAnimation({ container: box.current, renderer: 'svg', loop: true, autoplay: true, animationData: data })
        destroy = () => anim.destroy()
      } catch {
        // leave the tile empty
      }
    })()
    return () => {
      gone = true
      destroy?.()
    }
  }, [item.src])
  return <div ref={box} aria-hidden className="aspect-square w-full overflow-hidden rounded-lg bg-[var(--bg-1)]" />
}

export interface LottieLibraryDialogProps {
  onClose(): void
  onPick(src: string, name: string): void
  onImport(): void
}

export function LottieLibraryDialog({ onClose, onPick, onImport }: LottieLibraryDialogProps) {
  const pick = (src: string, name: string) => {
    onPick(src, name)
    onClose()
  }
  const fromUrl = () => {
    const answer = window.prompt('Lottie JSON URL (must be a direct .json link):')
    if (answer && answer.trim()) pick(answer.trim(), 'Lottie')
  }
  const browse = () =>
    void openExternal(FREE_ANIMATIONS_URL).catch(() => {
      window.open(FREE_ANIMATIONS_URL, '_blank', 'noopener,noreferrer')
    })
  return (
    <Dialog
      open
      onOpenChange={(open) => !open && onClose()}
      title={
        <span className="flex items-center gap-2">
          <Sparkles className="size-4 text-[var(--k-primary)]" /> Lottie animations
        </span>
      }
      className="w-[min(680px,92vw)] max-h-[82vh]"
    >
      <div className="grid grid-cols-3 gap-2 overflow-y-auto sm:grid-cols-4">
        {BUILT_IN_LOTTIES.map((item) => (
          <button
            key={item.id}
            type="button"
            title={`Add ${item.name}`}
            onClick={() => pick(item.src, item.name)}
            className="flex flex-col gap-1 rounded-lg border border-[var(--border-subtle)] p-1.5 text-left hover:border-[var(--k-primary)] hover:bg-[var(--bg-3)]"
          >
            <LottieTile item={item} />
            <span className="truncate text-[11px] text-[var(--text-2)]">{item.name}</span>
          </button>
        ))}
      </div>
      <div className="flex items-center gap-2">
        <button type="button" onClick={browse} className="mr-auto text-[12px] text-[var(--k-primary)] hover:underline">
          Browse free animations on LottieFiles ↗
        </button>
        <Button size="sm" onClick={fromUrl}>
          From URL…
        </Button>
        <Button
          size="sm"
          variant="primary"
          onClick={() => {
            onImport()
            onClose()
          }}
        >
          Import .json / .lottie…
        </Button>
      </div>
    </Dialog>
  )
}
