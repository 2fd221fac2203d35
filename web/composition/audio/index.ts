export { audioMediaRange, audioVolumeAt, layerVolume, splitVolume } from './audioVolumeAt'
export { LayerAudio, type LayerAudioProps } from './LayerAudio'
