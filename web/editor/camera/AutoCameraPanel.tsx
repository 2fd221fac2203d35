import { useRef, useState } from 'react'
import { Loader2, Wand2 } from 'lucide-react'
import { Button, ChipGroup, ConfirmDialog } from '@/ui'
import type { DeviceLayer } from '@/model/types'
import { readCursorTrack } from '@/storage'
import { useProjectStore } from '@/store/useProjectStore'
import { useSessionActions } from '@/editor/session'
import { AUTO_CAMERA_INTENSITY_OPTIONS, generateAutoCamera, type AutoCameraIntensity } from './autoCamera'
import { focusSamplesFromTrack, generatedMessage, hasCursorData, replaceQuestion, sourceRecording } from './autoCameraTrack'

type Question = { title: string; description?: string; answer(yes: boolean): void }

/** Turns the device's recorded cursor track into camera moves, an intro and an outro. */
export function AutoCameraPanel({ layer }: { layer: DeviceLayer }) {
  const recording = useProjectStore((s) => (s.project ? sourceRecording(s.project.layers, layer) : undefined))
  const { selectCameraSegment: selectSegment } = useSessionActions()
  const [intensity, setIntensity] = useState<AutoCameraIntensity>('balanced')
  const [busy, setBusy] = useState(false)
  const [message, setMessage] = useState<string | null>(null)
  const [question, setQuestion] = useState<Question | null>(null)
  const answered = useRef(false)

  if (!recording) return null

  const ask = (q: { title: string; description?: string }) =>
    new Promise<boolean>((resolve) => {
      answered.current = false
      setQuestion({
        ...q,
        answer: (yes) => {
          if (answered.current) return
          answered.current = true
          setQuestion(null)
          resolve(yes)
        },
      })
    })

  const generate = async () => {
    const project = useProjectStore.getState().project
    if (!project) return
    // the device and recording as they are at the press
    const device = layer
    const source = recording
    setBusy(true)
    setMessage(null)
    try {
      const track = await readCursorTrack(project.id, source.assetId)
      if (!hasCursorData(track)) {
        setMessage('No cursor data captured in this recording.')
        return
      }
      const { clicks, samples } = focusSamplesFromTrack(track, source, device)
      const q = replaceQuestion(device)
      if (q && !(await ask(q))) return
      const result = generateAutoCamera({
        durationInFrames: device.durationInFrames,
        fps: project.fps,
        base: device,
        clicks,
        samples,
        intensity,
        options: { zoomClicks: true, followCursor: true, tilt: true, introOutro: true },
      })
      useProjectStore.getState().updateLayer(device.id, { cameraSegments: result.segments, intro: result.intro, outro: result.outro })
      selectSegment(result.segments[0]?.id ?? null)
      setMessage(generatedMessage(result.segments.length))
    } catch (error) {
      console.warn('auto-camera failed', error)
      setMessage('Auto-generate failed.')
    } finally {
      setBusy(false)
    }
  }

  return (
    <section aria-label="Auto camera" className="flex flex-col gap-2 rounded-lg border border-[var(--k-primary)]/30 bg-[var(--k-primary-soft)] p-3">
      <h3 className="flex items-center gap-1.5 text-[12px] font-semibold text-[var(--text-1)]">
        <Wand2 aria-hidden className="size-3.5 text-[var(--k-primary)]" />
        Auto camera
      </h3>
      <p className="text-[11px] leading-snug text-[var(--text-2)]">Build zoom, pan and tilt moves from where the cursor moved and clicked.</p>
      <ChipGroup<AutoCameraIntensity>
        label="Auto camera intensity"
        chips={AUTO_CAMERA_INTENSITY_OPTIONS}
        value={intensity}
        onChange={setIntensity}
        className="[&>button[aria-pressed=true]]:border-[var(--k-primary)] [&>button[aria-pressed=true]]:bg-[var(--k-primary)] [&>button[aria-pressed=true]]:text-[var(--k-primary-fg)]"
      />
      <Button variant="primary" size="sm" className="w-full" disabled={busy} onClick={() => void generate()}>
        {busy ? (
          <>
            <Loader2 aria-hidden className="size-3.5 animate-spin" />
            Generating…
          </>
        ) : (
          'Auto-generate moves'
        )}
      </Button>
      {message ? (
        <p role="status" className="text-[11px] text-[var(--text-2)]">
          {message}
        </p>
      ) : null}
      <ConfirmDialog
        open={question !== null}
        onOpenChange={(open) => {
          if (!open) question?.answer(false)
        }}
        title={question?.title ?? ''}
        description={question?.description}
        confirmLabel="Replace"
        onConfirm={() => question?.answer(true)}
      />
    </section>
  )
}
