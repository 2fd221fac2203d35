'use strict'
// Clips shown by video and screen-recording layers, decoded by ffmpeg into one JPEG still per
// composition frame, only for the frames the export shows. Decoding runs beside the browsers: a still
// is served as soon as it is decoded (a request for one not decoded yet waits for it), and stills no
// frame still to be drawn needs are deleted as the export moves on.
const fs = require('node:fs')
const path = require('node:path')
const { spawn } = require('node:child_process')

/**
 * For each clip the export shows: the media frames it needs (`first` to `last`) and the layers that
 * show it (`uses`: composition frames `from` to `to`, media frame = `trim` + frame − `start`).
 * A layer outside the exported frames (`first` to `last`, by default 0 to `durationInFrames` − 1)
 * needs nothing.
 */
function stillsPlan(project, first = 0, last = project.durationInFrames - 1) {
  const plan = new Map()
  for (const layer of project.layers ?? []) {
    if ((layer.type !== 'video' && layer.type !== 'screen-recording') || layer.hidden === true) continue
    const start = Math.floor(layer.startFrame ?? 0)
    const from = Math.max(first, start)
    const to = Math.min(last + 1, project.durationInFrames, start + Math.floor(layer.durationInFrames ?? 0)) - 1
    if (to < from) continue
    const trim = Math.max(0, Math.floor(layer.trimStartFrame || 0))
    const use = { start, from, to, trim }
    const entry = plan.get(layer.assetId) ?? { first: Infinity, last: -Infinity, uses: [] }
    entry.first = Math.min(entry.first, trim + from - start)
    entry.last = Math.max(entry.last, trim + to - start)
    entry.uses.push(use)
    plan.set(layer.assetId, entry)
  }
  return plan
}

/** The lowest media frame that any composition frame from `frame` on shows, or Infinity. */
function lowestStillNeeded(uses, frame) {
  let lowest = Infinity
  for (const u of uses) if (u.to >= frame) lowest = Math.min(lowest, u.trim + Math.max(frame, u.from) - u.start)
  return lowest
}

/** Seconds decoded before the first needed frame, so that its picture is chosen as a whole decode would. */
const SEEK_MARGIN_SECONDS = 1

/**
 * ffmpeg arguments that write media frames `first` to `last` of `src` (frame n = the picture the clip
 * shows at n / fps, as decoding the whole clip at fps would give it) as JPEG images on standard output,
 * no larger than `box` × `box` (never enlarged). The input is entered shortly before the first frame and
 * keeps its own timestamps, so the rate conversion picks the same pictures as from the clip's start.
 */
function stillsDecodeArgs(src, fps, first, last, box) {
  const seek = Math.max(0, first / fps - SEEK_MARGIN_SECONDS)
  const filters = [`fps=${fps}:start_time=0`, `trim=start_frame=${first}:end_frame=${last + 1}`]
  if (box) filters.push(`scale='min(iw,${box})':'min(ih,${box})':force_original_aspect_ratio=decrease:flags=bicubic`)
  return ['-hide_banner', '-loglevel', 'error', ...(seek > 0 ? ['-ss', seek.toFixed(6)] : []), '-copyts', '-start_at_zero',
    '-i', src, '-an', '-sn', '-dn', '-vf', filters.join(','), '-c:v', 'mjpeg', '-q:v', '2', '-f', 'image2pipe', 'pipe:1']
}

/**
 * The length of the JPEG image at the start of `buf`, or 0 while it is incomplete: marker segments up
 * to the scan, then the scan's data up to the first marker that is not a stuffed byte or a restart.
 */
function jpegLength(buf) {
  let i = 2
  for (;;) {
    if (i + 2 > buf.length) return 0
    if (buf[i] !== 0xff) throw new Error('the decoder wrote something that is not a JPEG image')
    const marker = buf[i + 1]
    if (marker === 0xd9) return i + 2
    if (i + 4 > buf.length) return 0
    i += 2 + buf.readUInt16BE(i + 2)
    if (marker !== 0xda) continue
    for (;;) {
      i = buf.indexOf(0xff, i)
      if (i === -1 || i + 1 >= buf.length) return 0
      const next = buf[i + 1]
      if (next !== 0 && (next < 0xd0 || next > 0xd7)) break
      i += 2
    }
  }
}

/**
 * Decodes media frames `first` to `last` of `src` into `folder` (still n as "<n>.jpg"). `onStill` is
 * told of each still written. Answers `still(n)`, a promise of the file that shows media frame n (the
 * last one for a frame past the clip's end) or of null when the clip has no pictures; `forgetBelow(n)`,
 * which deletes the stills before n; `ended`, which settles when decoding ends; and `stop()`.
 */
function decodeStills({ ffmpeg = 'ffmpeg', src, fps, first, last, box, folder, onStill = () => {} }) {
  fs.mkdirSync(folder, { recursive: true })
  let decoded = -1 // the highest still written
  let finished = false
  let child = null
  let forgotten = first
  const waiters = new Set()
  const file = (n) => path.join(folder, `${n}.jpg`)
  const wake = () => {
    for (const w of [...waiters]) w()
  }

  const pass = (from) =>
    new Promise((resolve, reject) => {
      let n = from
      let pending = Buffer.alloc(0)
      let writing = Promise.resolve()
      let errors = ''
      let failure = null
      child = spawn(ffmpeg, stillsDecodeArgs(src, fps, from, last, box), { stdio: ['ignore', 'pipe', 'pipe'] })
      child.stderr.on('data', (d) => (errors = (errors + d).slice(-2000)))
      child.stdout.on('data', (chunk) => {
        pending = pending.length ? Buffer.concat([pending, chunk]) : chunk
        try {
          for (let size = jpegLength(pending); size > 0; size = jpegLength(pending)) {
            const image = pending.subarray(0, size)
            const index = n++
            pending = pending.subarray(size)
            writing = writing.then(async () => {
              if (index >= forgotten) await fs.promises.writeFile(file(index), image)
              decoded = index
              onStill()
              wake()
            })
          }
        } catch (e) {
          failure = e
          child.kill('SIGKILL')
        }
      })
      child.once('error', reject)
      child.once('close', (code, signal) => {
        writing.then(() => {
          if (failure) reject(failure)
          else if (code === 0) resolve(n - from)
          else reject(new Error(errors.trim().split('\n').pop() || (signal ? `stopped (${signal})` : `exit ${code}`)))
        }, reject)
      })
    })

  const ended = (async () => {
    try {
      // A trim past the clip's end finds no pictures from there: the clip then shows its last one.
      if ((await pass(first)) === 0 && first > 0) {
        forgotten = 0
        await pass(0)
      }
      if (decoded < 0) throw new Error('it has no pictures')
    } finally {
      finished = true
      wake()
    }
  })()
  ended.catch(() => {})

  return {
    ended,
    still(n) {
      const want = Math.max(n, first)
      return new Promise((resolve, reject) => {
        const check = () => {
          if (decoded >= want) {
            waiters.delete(check)
            resolve(file(want))
          } else if (finished) {
            waiters.delete(check)
            ended.then(() => resolve(decoded >= 0 ? file(decoded) : null), reject)
          }
        }
        waiters.add(check)
        check()
      })
    },
    forgetBelow(n) {
      for (; forgotten < Math.min(n, decoded); forgotten++) fs.rm(file(forgotten), { force: true }, () => {})
    },
    stop() {
      if (child && child.exitCode === null) child.kill('SIGKILL')
    },
  }
}

module.exports = { stillsPlan, lowestStillNeeded, stillsDecodeArgs, jpegLength, decodeStills }
