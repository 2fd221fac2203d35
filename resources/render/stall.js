'use strict'
// A render fails when nothing moves, not after a fixed time: on a busy machine a frame may take long,
// but some file is still served, some still decoded or some frame drawn every little while.

/** Seconds without any progress after which a render is given up, unless the environment says otherwise. */
const STALL_SECONDS = 90

function stallSeconds(env = process.env) {
  const s = Number(env.VELLORAND_RENDER_STALL_SECONDS)
  return Number.isFinite(s) && s > 0 ? s : STALL_SECONDS
}

/**
 * Watches for progress: `moved()` is called on every sign of it. Once none came for `seconds`,
 * `stalled` rejects with an error that names what `describe()` answers is still awaited.
 */
function watchProgress(seconds, describe) {
  let last = performance.now()
  let fail
  const stalled = new Promise((_, reject) => (fail = reject))
  stalled.catch(() => {})
  const timer = setInterval(
    async () => {
      if (performance.now() - last < seconds * 1000) return
      clearInterval(timer)
      let what
      try {
        what = await describe()
      } catch (e) {
        what = e instanceof Error ? e.message : String(e)
      }
      fail(new Error(`nothing was loaded, decoded or drawn for ${seconds} s: ${what}`))
    },
    Math.min(1000, (seconds * 1000) / 4),
  )
  return {
    stalled,
    moved: () => (last = performance.now()),
    stop: () => clearInterval(timer),
  }
}

/** What pages wait for, from each page's `{ frame, pending }` (null: the page did not answer). */
function describeWaits(waits) {
  if (waits.length === 0) return 'no page of the render page was opened'
  const texts = waits.map((w) =>
    w === null ? 'a page does not answer' : w.pending.length ? `frame ${w.frame} still waiting for ${w.pending.join(', ')}` : `frame ${w.frame} is not drawn`,
  )
  return [...new Set(texts)].join('; ')
}

module.exports = { watchProgress, describeWaits, stallSeconds }
