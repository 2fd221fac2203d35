import { useEffect, useState } from 'react'
import { Dialog } from '@base-ui/react/dialog'
import { LoaderCircle } from 'lucide-react'
import { isDesktopRuntime } from '@/platform/runtime'
import { useUpdaterStore } from '@/store/useUpdaterStore'
import { Button } from '@/ui/Button'
import { dialogBackdropClass } from '@/ui/Dialog'
import { toast } from '@/ui/Toast'
import { ReleaseNotes } from './ReleaseNotes'
import { installUpdate, UPDATER_TOAST_EVENT } from './updates'

export const NO_UPDATE_MESSAGE = 'No update is offered any more. You are running the latest version.'

/** Offers the update a check found: skip it for good, postpone it, or install it and restart. */
export function UpdateDialog() {
  const pending = useUpdaterStore((s) => s.pending)
  const setPending = useUpdaterStore((s) => s.setPending)
  const skipVersion = useUpdaterStore((s) => s.skipVersion)
  const hydrate = useUpdaterStore((s) => s.hydrate)
  const [installing, setInstalling] = useState(false)
  const [error, setError] = useState<string | null>(null)

  useEffect(() => {
    if (isDesktopRuntime()) void hydrate()
  }, [hydrate])
  // The outcome of a check the user asked for.
  useEffect(() => {
    const show = (event: Event) => {
      const message = (event as CustomEvent<{ message: string }>).detail?.message
      if (message) toast(message, { kind: message.startsWith('Update check failed') ? 'error' : 'info' })
    }
    window.addEventListener(UPDATER_TOAST_EVENT, show)
    return () => window.removeEventListener(UPDATER_TOAST_EVENT, show)
  }, [])
  // Each offer starts without the previous one's error.
  useEffect(() => setError(null), [pending?.version])

  if (!pending) return null

  const install = async () => {
    setInstalling(true)
    setError(null)
    const result = await installUpdate()
    // On success the application restarts; anything else leaves the dialog usable again.
    if (result.kind === 'error') setError(result.message)
    else if (result.kind === 'up-to-date') setError(NO_UPDATE_MESSAGE)
    if (result.kind !== 'installed') setInstalling(false)
  }
  const skip = () => skipVersion(pending.version).catch((e: unknown) => setError(e instanceof Error ? e.message : String(e)))

  return (
    <Dialog.Root open onOpenChange={(open) => !open && !installing && setPending(null)}>
      <Dialog.Portal>
        <Dialog.Backdrop className={dialogBackdropClass} />
        <Dialog.Popup className="fixed left-1/2 top-1/2 z-50 flex max-h-[calc(100vh-2rem)] w-[calc(100vw-2rem)] max-w-lg -translate-x-1/2 -translate-y-1/2 flex-col gap-3 rounded-xl border border-(--border-default) bg-(--bg-1) p-5 text-(--text-1) shadow-2xl shadow-black/60 outline-none">
          <div className="flex flex-col gap-1">
            <Dialog.Title className="text-[15px] font-semibold">Update available — v{pending.version}</Dialog.Title>
            <Dialog.Description className="text-[13px] text-(--text-2)">You are on v{pending.currentVersion}. Install to upgrade.</Dialog.Description>
          </div>
          <div data-testid="release-notes" className="max-h-[55vh] overflow-y-auto rounded-lg border border-(--border-subtle) bg-(--bg-2) px-3 py-2 text-[13px] leading-relaxed text-(--text-2)">
            <ReleaseNotes body={pending.body} />
          </div>
          {error !== null && (
            <p role="alert" className="text-[12px] break-words text-(--k-danger)">
              {error}
            </p>
          )}
          <div className="mt-1 flex items-center gap-2">
            <Button onClick={skip} disabled={installing}>
              Skip this version
            </Button>
            <div className="ml-auto flex gap-2">
              <Button onClick={() => setPending(null)} disabled={installing}>
                Later
              </Button>
              <Button variant="primary" onClick={install} disabled={installing}>
                {installing && <LoaderCircle className="size-4 animate-spin" aria-hidden />}
                {installing ? 'Installing…' : 'Install & restart'}
              </Button>
            </div>
          </div>
        </Dialog.Popup>
      </Dialog.Portal>
    </Dialog.Root>
  )
}
