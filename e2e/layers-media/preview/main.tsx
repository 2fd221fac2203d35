// A preview player over the project named by `?props=`, its handle published as `window.player`.
import { createRoot } from 'react-dom/client'
import { ProjectComposition } from '../../../web/composition/ProjectComposition'
import type { RenderInputProps } from '../../../web/composition/RenderInputProps'
import { Player, type PlayerRef } from '../../../web/motion/player/Player'

const w = window as unknown as Record<string, unknown>

async function main() {
  const q = new URLSearchParams(location.search)
  const name = q.get('props') ?? 'props.json'
  const props = (await (await fetch(name)).json()) as RenderInputProps
  const { width, height } = props.project.resolution
  createRoot(document.getElementById('root')!).render(
    // `?w=&h=` sizes the player's box (the benchmark matches the editor's frame); the composition size otherwise
    <div style={{ width: Number(q.get('w')) || width, height: Number(q.get('h')) || height }}>
      <Player
        ref={(handle: PlayerRef | null) => void (w.player = handle)}
        component={ProjectComposition}
        inputProps={props}
        durationInFrames={props.project.durationInFrames}
        fps={props.project.fps}
        compositionWidth={width}
        compositionHeight={height}
      />
    </div>,
  )
}
void main()
