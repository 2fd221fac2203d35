import { join } from 'node:path'
import { build } from 'vite'

/** The storage functions (storagePage.ts) bundled as one classic script, to run inside a page of the test host. */
export async function bundleStoragePage(): Promise<string> {
  const result = await build({
    configFile: false,
    logLevel: 'silent',
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: {
      write: false,
      minify: false,
      lib: { entry: join(import.meta.dirname, 'storagePage.ts'), formats: ['iife'], name: 'storagePage' },
    },
  })
  const outputs = Array.isArray(result) ? result : [result]
  const chunk = outputs.flatMap((o) => ('output' in o ? o.output : [])).find((c) => c.type === 'chunk')
  if (!chunk || chunk.type !== 'chunk') throw new Error('storage page bundle is empty')
  return chunk.code
}
