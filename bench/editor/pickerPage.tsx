// Bundled into a page of the test host by the picker benchmark: the preset picker in a column the
// size of the inspector, either as the editor has it (rows near the view only) or with every card
// in the page, as a plain grid of all presets would be.
import { createRoot } from 'react-dom/client'
import { BACKGROUND_PRESETS } from '@/model/presets/libraryBackgrounds'
import { BackgroundPresetPicker, PresetCard } from '@/editor/background/BackgroundPresetPicker'

declare global {
  interface Window {
    mountPicker(variant: 'windowed' | 'plain'): void
  }
}

const ignore = () => {}

window.mountPicker = (variant) => {
  const mount = document.createElement('div')
  Object.assign(mount.style, { position: 'fixed', top: '0', bottom: '0', right: '0', width: '320px', overflowY: 'auto', padding: '12px', background: 'var(--bg-1)' })
  mount.setAttribute('data-scroller', '')
  document.body.append(mount)
  createRoot(mount).render(
    variant === 'windowed' ? (
      <BackgroundPresetPicker onPick={ignore} />
    ) : (
      <section aria-label="Background presets" className="grid grid-cols-3 gap-1.5">
        {BACKGROUND_PRESETS.map((preset) => (
          <PresetCard key={preset.id} preset={preset} onPick={ignore} showPhoto />
        ))}
      </section>
    ),
  )
}
