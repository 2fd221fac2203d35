export { baseCameraPose, type CameraPose } from './CameraPose'
export { evaluateCamera, type CameraDevice } from './evaluateCamera'
export { segmentValueAt, type SegmentPick } from './segmentValueAt'
