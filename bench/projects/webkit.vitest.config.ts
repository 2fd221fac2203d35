import { defineConfig } from 'vitest/config'
import { fileURLToPath } from 'node:url'

// The desktop app over stored projects, in its own engine (WebKitGTK) under xvfb-run.
export default defineConfig({
  resolve: { alias: { '@': fileURLToPath(new URL('../../web', import.meta.url)) } },
  test: {
    include: ['bench/projects/*.webkit.run.ts'],
    environment: 'node',
    testTimeout: 600_000,
    hookTimeout: 120_000,
  },
})
