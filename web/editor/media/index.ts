export { MediaPanel } from './MediaPanel'
