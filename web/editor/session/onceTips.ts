import { useCallback, useSyncExternalStore } from 'react'

// Onboarding hints the user has already seen, kept in the web view's local storage so every
// window of the app shares them.
export const ONCE_TIPS_KEY = 'vellorand.onceTips.v1'

type TipMap = Record<string, boolean>

export function parseOnceTips(text: string | null): TipMap {
  if (!text) return {}
  try {
    const value: unknown = JSON.parse(text)
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as TipMap) : {}
  } catch {
    return {}
  }
}

function readTips(): TipMap {
  try {
    return parseOnceTips(localStorage.getItem(ONCE_TIPS_KEY))
  } catch {
    return {}
  }
}

const listeners = new Set<() => void>()
const notify = () => listeners.forEach((l) => l())

function onStorage(event: StorageEvent) {
  if (event.key === ONCE_TIPS_KEY || event.key === null) notify()
}

function subscribe(listener: () => void): () => void {
  if (listeners.size === 0) window.addEventListener('storage', onStorage)
  listeners.add(listener)
  return () => {
    listeners.delete(listener)
    if (listeners.size === 0) window.removeEventListener('storage', onStorage)
  }
}

export function isTipSeen(id: string): boolean {
  return readTips()[id] === true
}

export function markTipSeen(id: string): void {
  if (isTipSeen(id)) return
  try {
    localStorage.setItem(ONCE_TIPS_KEY, JSON.stringify({ ...readTips(), [id]: true }))
  } catch {
    // Storage full or blocked: the hint shows again next time, which is harmless.
  }
  notify()
}

export function resetOnceTips(): void {
  try {
    localStorage.removeItem(ONCE_TIPS_KEY)
  } catch {}
  notify()
}

export function useOnceTip(id: string): { seen: boolean; markSeen(): void } {
  const seen = useSyncExternalStore(subscribe, () => isTipSeen(id))
  const markSeen = useCallback(() => markTipSeen(id), [id])
  return { seen, markSeen }
}
