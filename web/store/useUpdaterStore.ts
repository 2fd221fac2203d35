import { create } from 'zustand'
import { Store } from '@/platform/store'

/** The update the dialog offers. */
export interface PendingUpdate {
  version: string
  currentVersion: string
  /** Release notes in Markdown; empty when the release has none. */
  body: string
}

export interface UpdaterState {
  pending: PendingUpdate | null
  /** The version the user chose to skip, once read from the preferences. */
  skippedVersion: string | null
  /** The skipped version has been read (or reading it failed). */
  hydrated: boolean
  setPending(update: PendingUpdate | null): void
  /** Remembers `version` as skipped for good and closes the dialog. */
  skipVersion(version: string): Promise<void>
  /** Reads the skipped version once. */
  hydrate(): Promise<void>
}

export const PREFS_FILE = 'app-prefs.json'
export const SKIPPED_VERSION_KEY = 'updater.skippedVersion'

let prefs: Promise<Store> | undefined
// Opened on first use; a failed open is tried again next time.
function preferences(): Promise<Store> {
  prefs ??= Store.load(PREFS_FILE).catch((error: unknown) => {
    prefs = undefined
    throw error
  })
  return prefs
}

export const useUpdaterStore = create<UpdaterState>()((set, get) => ({
  pending: null,
  skippedVersion: null,
  hydrated: false,
  setPending: (pending) => set({ pending }),
  async skipVersion(version) {
    const store = await preferences()
    await store.set(SKIPPED_VERSION_KEY, version)
    await store.save()
    set({ skippedVersion: version, pending: null })
  },
  async hydrate() {
    if (get().hydrated) return
    try {
      const skipped = await (await preferences()).get<string>(SKIPPED_VERSION_KEY)
      set({ skippedVersion: typeof skipped === 'string' ? skipped : null, hydrated: true })
    } catch {
      set({ hydrated: true })
    }
  },
}))
