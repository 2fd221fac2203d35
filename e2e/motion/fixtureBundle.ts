// Builds a folder of test pages with vite into a temporary folder and serves it; closing the
// server removes the build.
import react from '@vitejs/plugin-react'
import { mkdtemp, rm } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import { build } from 'vite'
import { startStaticServer, type StaticServer } from './staticServer'

export async function serveBuiltPages(root: string, options: { alias?: Record<string, string> } = {}): Promise<StaticServer> {
  const outDir = await mkdtemp(join(tmpdir(), 'vellorand-pages-'))
  try {
    await build({
      root,
      base: './',
      configFile: false,
      logLevel: 'error',
      publicDir: false,
      plugins: [react()],
      resolve: options.alias ? { alias: options.alias } : undefined,
      build: { outDir, emptyOutDir: true, minify: false },
    })
  } catch (e) {
    await rm(outDir, { recursive: true, force: true })
    throw e
  }
  const server = await startStaticServer(outDir)
  return {
    ...server,
    close: async () => {
      await server.close()
      await rm(outDir, { recursive: true, force: true })
    },
  }
}

/** The runtime's fixture pages (fixtures/). */
export const serveFixtures = () =>
  serveBuiltPages(resolve(import.meta.dirname, 'fixtures'), { alias: { '@': resolve(import.meta.dirname, '../../web') } })
