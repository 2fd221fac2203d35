// Builds the preview page (preview/) into a temporary folder and serves it.
import react from '@vitejs/plugin-react'
import { mkdtemp, rm } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import { build } from 'vite'
import { startStaticServer, type StaticServer } from '../motion/staticServer'

export async function servePreviewPage(): Promise<StaticServer> {
  const outDir = await mkdtemp(join(tmpdir(), 'vellorand-media-preview-'))
  await build({
    root: resolve(import.meta.dirname, 'preview'),
    base: './',
    configFile: false,
    logLevel: 'error',
    publicDir: false,
    plugins: [react()],
    build: { outDir, emptyOutDir: true, minify: false },
  })
  const server = await startStaticServer(outDir)
  return {
    ...server,
    close: async () => {
      await server.close()
      await rm(outDir, { recursive: true, force: true })
    },
  }
}
