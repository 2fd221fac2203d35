import { defineConfig } from 'vitest/config'
import { fileURLToPath } from 'node:url'

// Automatic camera benchmark against the test host: figures are printed, nothing is asserted.
export default defineConfig({
  resolve: { alias: { '@': fileURLToPath(new URL('../../web', import.meta.url)) } },
  test: {
    include: ['bench/camera/*.run.ts'],
    environment: 'node',
    testTimeout: 180_000,
    hookTimeout: 60_000,
  },
})
