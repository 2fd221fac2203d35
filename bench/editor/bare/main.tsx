// The bare player over the project of `?props=`, in a box of `?w=` × `?h=` pixels (the size the
// editor's preview frame has), its handle published as `window.player`.
import { createRoot } from 'react-dom/client'
import { ProjectComposition, type RenderInputProps } from '@/composition'
import { Player, type PlayerRef } from '@/motion/player'

const w = window as unknown as Record<string, unknown>

async function main() {
  const q = new URLSearchParams(location.search)
  const props = (await (await fetch(q.get('props') ?? 'props.json')).json()) as RenderInputProps
  const { width, height } = props.project.resolution
  createRoot(document.getElementById('root')!).render(
    <div style={{ width: Number(q.get('w')), height: Number(q.get('h')) }}>
      <Player
        ref={(handle: PlayerRef | null) => void (w.player = handle)}
        component={ProjectComposition}
        inputProps={props}
        durationInFrames={props.project.durationInFrames}
        fps={props.project.fps}
        compositionWidth={width}
        compositionHeight={height}
        style={{ width: '100%', height: '100%' }}
      />
    </div>,
  )
}
void main()
