export { CameraPanel } from './CameraPanel'
