export { EditorHeader } from './EditorHeader'
