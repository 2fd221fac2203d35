export { BackgroundPanel } from './BackgroundPanel'
export { BackgroundPresetPicker } from './BackgroundPresetPicker'
