import { createElement } from 'react'
import type { Block } from '@/model/records'
import { backgroundToCss } from '@/model/presets/backgroundCss'
import type { BlockPreviewComponent } from './BlockCard'

// Where the blocks dialog gets the shipped blocks and its card preview. The template library
// (its block list and live preview) replaces these two once this branch sits on it.
export const LIBRARY_BLOCKS: readonly Block[] = []

export const LibraryBlockPreview: BlockPreviewComponent = ({ project }) =>
  createElement('div', { 'aria-hidden': true, className: 'absolute inset-0', style: { background: backgroundToCss(project.background) } })
