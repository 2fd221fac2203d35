export { EditorPage as component } from '@/editor/EditorPage'
