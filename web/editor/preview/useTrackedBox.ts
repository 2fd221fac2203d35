import { useEffect, type RefObject } from 'react'

/** A rectangle as fractions of the frame (0–1). */
export interface FrameRect {
  left: number
  top: number
  width: number
  height: number
}

const same = (a: FrameRect | null, b: FrameRect) =>
  !!a && Math.abs(a.left - b.left) < 1e-5 && Math.abs(a.top - b.top) < 1e-5 && Math.abs(a.width - b.width) < 1e-5 && Math.abs(a.height - b.height) < 1e-5

interface Follower {
  selector: string
  onChange(rect: FrameRect | null): void
  last: FrameRect | null
  shown: boolean
}

/** Overlay elements write their own styles while following; those writes never move a drawn box. */
const OVERLAY = '[data-canvas-overlay]'
const inOverlay = (record: MutationRecord) => {
  const node = record.target
  const el = node instanceof Element ? node : node.parentElement
  return !!el?.closest(OVERLAY)
}

/**
 * Everything that follows drawn boxes in one frame. A drawn box moves only when something in the
 * frame changes (a new frame drawn, an edit, media or fonts arriving) or the frame is resized, so
 * the boxes are measured once in the next animation frame after such a change — all reads first,
 * then all writes — and not at all while the picture stands still.
 */
class FrameTracker {
  readonly followers = new Set<Follower>()
  private raf = 0
  private readonly mutations: MutationObserver
  private readonly resizes: ResizeObserver
  private readonly schedule = () => {
    if (!this.raf) this.raf = requestAnimationFrame(this.measure)
  }

  constructor(private readonly frame: HTMLElement) {
    this.mutations = new MutationObserver((records) => {
      if (!records.every(inOverlay)) this.schedule()
    })
    this.mutations.observe(frame, { subtree: true, childList: true, attributes: true, characterData: true })
    this.resizes = new ResizeObserver(this.schedule)
    this.resizes.observe(frame)
    // images and videos can change a box's size when they load; load events reach a capturing listener
    frame.addEventListener('load', this.schedule, true)
    document.fonts?.addEventListener('loadingdone', this.schedule)
  }

  add(follower: Follower) {
    this.followers.add(follower)
    this.schedule()
  }

  dispose() {
    cancelAnimationFrame(this.raf)
    this.mutations.disconnect()
    this.resizes.disconnect()
    this.frame.removeEventListener('load', this.schedule, true)
    document.fonts?.removeEventListener('loadingdone', this.schedule)
  }

  private readonly measure = () => {
    this.raf = 0
    const f = this.frame.getBoundingClientRect()
    if (f.width === 0 || f.height === 0) return
    const changes: [Follower, FrameRect | null][] = []
    for (const follower of this.followers) {
      const target = this.frame.querySelector(follower.selector)
      if (!target) {
        if (follower.shown) changes.push([follower, null])
        follower.shown = false
        follower.last = null
        continue
      }
      const r = target.getBoundingClientRect()
      const rect = { left: (r.left - f.left) / f.width, top: (r.top - f.top) / f.height, width: r.width / f.width, height: r.height / f.height }
      if (follower.shown && same(follower.last, rect)) continue
      follower.last = rect
      follower.shown = true
      changes.push([follower, rect])
    }
    for (const [follower, rect] of changes) follower.onChange(rect)
  }
}

const trackers = new Map<HTMLElement, FrameTracker>()

function follow(frame: HTMLElement, follower: Follower): () => void {
  let tracker = trackers.get(frame)
  if (!tracker) {
    tracker = new FrameTracker(frame)
    trackers.set(frame, tracker)
  }
  tracker.add(follower)
  return () => {
    tracker.followers.delete(follower)
    if (tracker.followers.size > 0) return
    tracker.dispose()
    trackers.delete(frame)
  }
}

/**
 * Follows the drawn box of the element carrying `attribute` = `id` inside the frame (animations
 * and camera moves included), calling `onChange` when it moves and with null while it is not
 * drawn. An empty `attribute` follows nothing. The caller writes styles directly, so following
 * costs no render.
 */
export function useTrackedBox(frameRef: RefObject<HTMLElement | null>, attribute: string, id: string, onChange: (rect: FrameRect | null) => void) {
  useEffect(() => {
    const frame = frameRef.current
    if (!attribute || !frame) return
    return follow(frame, { selector: `[${attribute}="${CSS.escape(id)}"]`, onChange, last: null, shown: true })
  }, [frameRef, attribute, id, onChange])
}

/** Positions an element over a frame rectangle (hidden while there is none). */
export function placeOver(el: HTMLElement | null, rect: FrameRect | null) {
  if (!el) return
  if (!rect) {
    el.style.display = 'none'
    return
  }
  el.style.display = ''
  el.style.left = `${rect.left * 100}%`
  el.style.top = `${rect.top * 100}%`
  el.style.width = `${rect.width * 100}%`
  el.style.height = `${rect.height * 100}%`
}
