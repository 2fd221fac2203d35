import type { Layer, VideoLayer } from '@/model/project'
import { IntroOutroEditors } from '../IntroOutroEditors'
import { MediaFields } from './MediaFields'

export function VideoInspector({ layer, fps, onPatch }: { layer: VideoLayer; fps: number; onPatch(patch: Partial<Layer>): void }) {
  return (
    <div className="flex flex-col gap-4">
      <MediaFields layer={layer} onPatch={onPatch} />
      <IntroOutroEditors framed intro={layer.intro} outro={layer.outro} fps={fps} limit={layer.durationInFrames} onPatch={onPatch} />
    </div>
  )
}
