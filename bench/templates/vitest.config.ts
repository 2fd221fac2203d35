import { defineConfig } from 'vitest/config'
import { fileURLToPath } from 'node:url'

// The contact sheet of the built-in library: renders through the built render page and writes an image.
export default defineConfig({
  resolve: { alias: { '@': fileURLToPath(new URL('../../web', import.meta.url)) } },
  test: {
    include: ['bench/templates/*.run.ts'],
    environment: 'node',
    testTimeout: 900_000,
    hookTimeout: 120_000,
  },
})
