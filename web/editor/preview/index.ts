export { EditorPreview } from './EditorPreview'
export { SelectionPlayheadSync } from './SelectionPlayheadSync'
