import type { LayerAnimation, LayerAnimationEffect } from '@/model/project'
import { InspectorBox, InspectorHeading } from './fields/InspectorSection'
import { LayerAnimationEditor } from './LayerAnimationEditor'
import { allowedEffects, defaultLayerAnimation, shownAnimation, type IntroOutro } from './layerAnimation'

type Animation = LayerAnimation<LayerAnimationEffect>

interface Props {
  /** Blur boxes keep the base type; their effects are the layer ones all the same. */
  intro: LayerAnimation | undefined
  outro: LayerAnimation | undefined
  fps: number
  /** The layer's length in frames. */
  limit: number
  onPatch(patch: { intro?: Animation; outro?: Animation }): void
  hasLid?: boolean
  /** Boxes (the video panel) or plain headings (the others). */
  framed?: boolean
}

/** The intro and the outro editor of a layer; choosing "None" removes the animation. */
export function IntroOutroEditors({ intro, outro, fps, limit, onPatch, hasLid = false, framed = false }: Props) {
  const editor = (which: IntroOutro, current: LayerAnimation | undefined) => (
    <LayerAnimationEditor
      label={which === 'intro' ? 'Intro effect' : 'Outro effect'}
      animation={shownAnimation(current as Animation | undefined, which)}
      effects={allowedEffects(which, hasLid, current?.effect as LayerAnimationEffect | undefined)}
      fps={fps}
      limit={limit}
      onChange={(a) => onPatch({ [which]: a.effect === 'none' ? undefined : a })}
      onCreate={(effect) => onPatch({ [which]: defaultLayerAnimation(effect, fps, which) })}
    />
  )
  if (framed) {
    return (
      <>
        <InspectorBox title="Intro">{editor('intro', intro)}</InspectorBox>
        <InspectorBox title="Outro">{editor('outro', outro)}</InspectorBox>
      </>
    )
  }
  return (
    <>
      <section aria-label="Intro" className="flex flex-col gap-3">
        <InspectorHeading>Intro</InspectorHeading>
        {editor('intro', intro)}
      </section>
      <section aria-label="Outro" className="flex flex-col gap-3">
        <InspectorHeading>Outro</InspectorHeading>
        {editor('outro', outro)}
      </section>
    </>
  )
}
