// Scripts run inside the app's page: they load a project file through the asset address the editor
// uses (the host's assetBase + the encoded absolute path) and say what the engine made of it.

// Answers name their failure `failure`, never `error`: a script result with an `error` key reads
// to the WebDriver client as a failed command, and the figures around it are lost.
export interface PlayProbe {
  failure: string | null
  readyState: number
  duration: number
  /** currentTime after playing for a while */
  played: number
  /** currentTime after seeking to `seekTo` */
  seeked: number
  seekTo: number
  width: number
  height: number
}

/** Plays a <video> or <audio> from the asset address until its time advances, then seeks. Runs in the page. */
export async function probePlayback(kind: string, path: string): Promise<PlayProbe> {
  const bridge = (window as unknown as { __VELLORAND__: { assetBase: string } }).__VELLORAND__
  const media = document.createElement(kind === 'video' ? 'video' : 'audio')
  media.muted = true
  media.preload = 'auto'
  document.body.appendChild(media)
  const failed = new Promise<string>((done) =>
    media.addEventListener('error', () => done(`error ${media.error?.code}: ${media.error?.message}`)),
  )
  // Each wait ends its own timer, so no timeout of this probe fires while a later script runs.
  const within = <T,>(ms: number, what: string, work: Promise<T>) => {
    let timer: ReturnType<typeof setTimeout> | undefined
    const timeout = new Promise<T>((_, no) => (timer = setTimeout(() => no(new Error(`${what} timed out`)), ms)))
    return Promise.race([work, failed.then((e) => Promise.reject(new Error(e))), timeout]).finally(() => clearTimeout(timer))
  }
  const result: PlayProbe = { failure: null, readyState: 0, duration: 0, played: 0, seeked: 0, seekTo: 0, width: 0, height: 0 }
  try {
    media.src = bridge.assetBase + encodeURIComponent(path)
    await within(15_000, 'loading', new Promise((done) => media.addEventListener('canplay', done, { once: true })))
    await within(15_000, 'play', media.play())
    await within(
      15_000,
      'playback',
      // the element's own time updates, not animation frames, which a busy page may hold back
      new Promise<void>((done) => {
        const check = () => {
          if (media.currentTime <= 0.25) return
          media.removeEventListener('timeupdate', check)
          done()
        }
        media.addEventListener('timeupdate', check)
        check()
      }),
    )
    result.played = media.currentTime
    media.pause()
    result.seekTo = Math.round((media.duration / 2) * 10) / 10
    const seeked = new Promise((done) => media.addEventListener('seeked', done, { once: true }))
    media.currentTime = result.seekTo
    await within(15_000, 'seek', seeked)
    result.seeked = media.currentTime
    // GStreamer can report the picture's size after the element is already playable (the video
    // sink's caps arrive after the audio's); the "resize" event says when it is known.
    if (media instanceof HTMLVideoElement && media.videoWidth === 0)
      await within(15_000, 'video size', new Promise((done) => media.addEventListener('resize', done, { once: true })))
  } catch (error) {
    result.failure = String(error)
  }
  result.readyState = media.readyState
  result.duration = media.duration
  if (media instanceof HTMLVideoElement) {
    result.width = media.videoWidth
    result.height = media.videoHeight
  }
  media.remove()
  return result
}

/** Decodes an image from the asset address. Runs in the page. */
export async function probeImage(path: string): Promise<{ failure: string | null; width: number; height: number }> {
  const bridge = (window as unknown as { __VELLORAND__: { assetBase: string } }).__VELLORAND__
  const image = new Image()
  image.src = bridge.assetBase + encodeURIComponent(path)
  try {
    await image.decode()
    return { failure: null, width: image.naturalWidth, height: image.naturalHeight }
  } catch (error) {
    return { failure: String(error), width: 0, height: 0 }
  }
}

/** Calls a native command through the page's bridge. Runs in the page. */
export async function callHost(command: string, args: unknown): Promise<{ ok: boolean; value: unknown }> {
  const bridge = (window as unknown as { __VELLORAND__: { ipcBase: string } }).__VELLORAND__
  const answer = await fetch(`${bridge.ipcBase}/${encodeURIComponent(command)}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(args),
  })
  return { ok: answer.ok, value: await answer.json() }
}

/** Seeks a <video> from the asset address to `from` seconds and plays it to its end. Runs in the page. */
export async function probePlayToEnd(path: string, from: number): Promise<{ failure: string | null; ended: boolean; time: number; duration: number }> {
  const bridge = (window as unknown as { __VELLORAND__: { assetBase: string } }).__VELLORAND__
  const media = document.createElement('video')
  media.muted = true
  media.preload = 'auto'
  document.body.appendChild(media)
  let failure: string | null = null
  try {
    media.src = bridge.assetBase + encodeURIComponent(path)
    const ended = new Promise((done, fail) => {
      media.addEventListener('ended', done, { once: true })
      media.addEventListener('error', () => fail(new Error(`error ${media.error?.code}: ${media.error?.message}`)))
      setTimeout(() => fail(new Error(`no end within 60 s, stopped at ${media.currentTime}`)), 60_000)
    })
    await new Promise((done) => media.addEventListener('loadedmetadata', done, { once: true }))
    media.currentTime = from
    await media.play()
    await ended
  } catch (error) {
    failure = String(error)
  }
  const result = { failure, ended: media.ended, time: media.currentTime, duration: media.duration }
  media.remove()
  return result
}

/**
 * Plays a <video> from the asset address to its end, pauses it, then seeks it to each of `times`
 * in turn, as a paused preview does when the playhead moves across the clip's end. Answers the
 * seeks that never finished (the first one ends the probe). Runs in the page.
 */
export async function probeSeeksAcrossEnd(path: string, times: number[]): Promise<{ failure: string | null; stuck: string[] }> {
  const bridge = (window as unknown as { __VELLORAND__: { assetBase: string } }).__VELLORAND__
  const media = document.createElement('video')
  media.muted = true
  media.preload = 'auto'
  document.body.appendChild(media)
  // A seek unfinished after this long is one the engine has dropped (they take milliseconds).
  const event = (name: string, ms = 20_000) =>
    new Promise<boolean>((done) => {
      const timer = setTimeout(() => done(false), ms)
      media.addEventListener(name, () => (clearTimeout(timer), done(true)), { once: true })
    })
  const stuck: string[] = []
  let failure: string | null = null
  try {
    const loaded = event('canplay', 60_000)
    media.src = bridge.assetBase + encodeURIComponent(path)
    if (!(await loaded)) throw new Error('the video did not load')
    const nearEnd = event('seeked')
    media.currentTime = Math.max(0, media.duration - 0.3)
    await nearEnd
    const ended = event('ended', 60_000)
    await media.play()
    if (!(await ended)) throw new Error('the video did not play to its end')
    media.pause()
    for (const [i, time] of times.entries()) {
      const seeked = event('seeked')
      media.currentTime = time
      if (await seeked) continue
      stuck.push(`seek ${i} to ${time.toFixed(3)} s of ${media.duration} s: still seeking at ${media.currentTime.toFixed(3)} s`)
      break
    }
  } catch (error) {
    failure = String(error)
  }
  media.remove()
  return { failure, stuck }
}
