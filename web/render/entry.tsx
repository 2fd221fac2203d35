import { StrictMode, useSyncExternalStore } from 'react'
import { flushSync } from 'react-dom'
import { createRoot } from 'react-dom/client'
import { ProjectComposition } from '@/composition/ProjectComposition'
import { COMPOSITION_ID, compositionMetadata, type RenderInputProps } from '@/composition/RenderInputProps'
import { CompositionRoot } from '@/motion/runtime/CompositionRoot'
import { HoldRegistry } from '@/motion/runtime/holds'
import { frameFontsLoaded } from './frameFonts'
import { createFrameStore, type FrameStore } from './frameStore'
import { DEFAULT_FRAME_TIMEOUT_MS, propsUrlFrom, type RenderMetadata } from './renderApi'

const holds = new HoldRegistry()
const frames = createFrameStore(0)

function RenderRoot({ props, meta, store }: { props: RenderInputProps; meta: RenderMetadata; store: FrameStore }) {
  const frame = useSyncExternalStore(store.subscribe, store.get)
  return (
    <CompositionRoot frame={frame} config={meta} mode="render" holds={holds} videoFrames={props.videoFrames}>
      <ProjectComposition {...props} />
    </CompositionRoot>
  )
}

async function loadProps(): Promise<RenderInputProps> {
  const url = propsUrlFrom(location.search, location.href)
  const response = await fetch(url)
  if (!response.ok) throw new Error(`render input ${url.pathname} could not be read: HTTP ${response.status}`)
  const props = (await response.json()) as RenderInputProps
  if (!props?.project?.resolution || !props.assetUrls) throw new Error(`render input ${url.pathname} is not a render input (project and assetUrls expected)`)
  return props
}

function showError(message: string) {
  const el = document.getElementById('root')!
  el.textContent = message
  el.setAttribute('role', 'alert')
  Object.assign(el.style, { color: '#fecaca', font: '20px system-ui, sans-serif', padding: '16px' })
}

const nextPaint = () => new Promise<void>((done) => requestAnimationFrame(() => done()))

/** Lets every task queued so far run first: a render React scheduled when a hold let go, for one. */
const queuedTasks = () =>
  new Promise<void>((done) => {
    const channel = new MessageChannel()
    channel.port1.onmessage = () => done()
    channel.port2.postMessage(null)
  })

const ready = (async (): Promise<RenderMetadata> => {
  const props = await loadProps()
  const meta = { id: COMPOSITION_ID, ...compositionMetadata(props) }
  const root = createRoot(document.getElementById('root')!)
  flushSync(() =>
    root.render(
      <StrictMode>
        <RenderRoot props={props} meta={meta} store={frames} />
      </StrictMode>,
    ),
  )
  return meta
})()
ready.catch((error: Error) => {
  console.error(error)
  showError(error.message)
})

// Frames are shown one at a time, in the order they were asked for.
let queue: Promise<unknown> = Promise.resolve()
let shown = 0

/** Mounts `frame` and waits until nothing it draws is still loading. */
async function prepare(frame: number, timeoutMs: number) {
  const meta = await ready
  if (!Number.isInteger(frame) || frame < 0 || frame >= meta.durationInFrames) {
    throw new RangeError(`frame ${frame} is outside the composition (0 to ${meta.durationInFrames - 1})`)
  }
  const deadline = performance.now() + timeoutMs
  shown = frame
  flushSync(() => frames.set(frame))
  await frameFontsLoaded(document)
  // A hold letting go can schedule one more render, which may mount something that holds again.
  do {
    await holds.settled(Math.max(0, deadline - performance.now()), `frame ${frame}`)
    await queuedTasks()
  } while (holds.pending().length > 0)
}

function enqueue(run: () => Promise<void>): Promise<void> {
  const result = queue.then(run, run)
  queue = result.catch(() => undefined)
  return result
}

window.vellorandRender = {
  ready,
  setFrame: (frame, timeoutMs = DEFAULT_FRAME_TIMEOUT_MS) =>
    enqueue(async () => {
      await prepare(frame, timeoutMs)
      await nextPaint()
      await nextPaint()
    }),
  showFrame: (frame, timeoutMs = DEFAULT_FRAME_TIMEOUT_MS) => enqueue(() => prepare(frame, timeoutMs)),
  waitingFor: () => ({ frame: shown, pending: holds.pending() }),
}
