import { defineConfig } from 'vitest/config'
import { fileURLToPath } from 'node:url'

// The built-in library: its contact sheet and the library-card benchmark, in headless Chromium.
export default defineConfig({
  resolve: { alias: { '@': fileURLToPath(new URL('../../web', import.meta.url)) } },
  test: {
    include: ['bench/templates/*.run.ts'],
    environment: 'node',
    testTimeout: 900_000,
    hookTimeout: 120_000,
  },
})
