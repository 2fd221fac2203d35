// Builds the runtime's fixture pages (fixtures/) into a temporary folder and serves them.
import react from '@vitejs/plugin-react'
import { mkdtemp, rm } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import { build } from 'vite'
import { startStaticServer, type StaticServer } from './staticServer'

export async function serveFixtures(): Promise<StaticServer> {
  const outDir = await mkdtemp(join(tmpdir(), 'vellorand-motion-'))
  await build({
    root: resolve(import.meta.dirname, 'fixtures'),
    base: './',
    configFile: false,
    logLevel: 'error',
    publicDir: false,
    plugins: [react()],
    resolve: { alias: { '@': resolve(import.meta.dirname, '../../web') } },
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
