// The media preview page (preview/), built and served.
import { resolve } from 'node:path'
import { serveBuiltPages } from '../motion/fixtureBundle'

export const servePreviewPage = () => serveBuiltPages(resolve(import.meta.dirname, 'preview'))
