import { Toast } from '@base-ui/react/toast'
import { X } from 'lucide-react'

/** The page's one toast queue; anything may add to it, the `Toaster` shows it. */
export const toastManager = Toast.createToastManager()

export type ToastKind = 'info' | 'success' | 'error'

/** Shows a short message in the corner; errors stay a little longer. */
export function toast(title: string, options: { description?: string; kind?: ToastKind } = {}): string {
  const kind = options.kind ?? 'info'
  return toastManager.add({ title, description: options.description, type: kind, timeout: kind === 'error' ? 8000 : 4000 })
}

/** Updates a shown toast in place (progress of long work). */
export function updateToast(id: string, title: string, options: { description?: string; kind?: ToastKind } = {}) {
  toastManager.update(id, { title, description: options.description, type: options.kind })
}

export function closeToast(id: string) {
  toastManager.close(id)
}

const accent: Record<string, string> = {
  error: 'border-l-[var(--k-danger)]',
  success: 'border-l-[var(--k-success)]',
  info: 'border-l-[var(--k-secondary)]',
}

function ToastList() {
  const { toasts } = Toast.useToastManager()
  return toasts.map((t) => (
    <Toast.Root
      key={t.id}
      toast={t}
      className={`relative flex items-start gap-3 rounded-lg border border-l-4 border-[var(--border-default)] bg-[var(--bg-3)] px-3 py-2.5 text-[13px] text-[var(--text-1)] shadow-xl shadow-black/50 transition-[opacity,transform] data-[ending-style]:translate-y-2 data-[ending-style]:opacity-0 data-[starting-style]:translate-y-2 data-[starting-style]:opacity-0 ${accent[t.type ?? 'info'] ?? accent.info}`}
    >
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        <Toast.Title className="font-medium" />
        <Toast.Description className="text-xs text-[var(--text-2)]" />
      </div>
      <Toast.Close aria-label="Dismiss" className="rounded p-0.5 text-[var(--text-3)] hover:text-[var(--text-1)]">
        <X className="size-3.5" />
      </Toast.Close>
    </Toast.Root>
  ))
}

/** Mount once per page: the corner where toasts appear. */
export function Toaster() {
  return (
    <Toast.Provider toastManager={toastManager}>
      <Toast.Portal>
        <Toast.Viewport className="fixed bottom-4 right-4 z-[80] flex w-[22rem] flex-col gap-2">
          <ToastList />
        </Toast.Viewport>
      </Toast.Portal>
    </Toast.Provider>
  )
}
