import { defineConfig } from 'vitest/config'
import { fileURLToPath } from 'node:url'

// The projects page against the test host, in headless Chromium.
export default defineConfig({
  resolve: { alias: { '@': fileURLToPath(new URL('../../web', import.meta.url)) } },
  test: {
    include: ['bench/projects/*.run.ts'],
    environment: 'node',
    testTimeout: 300_000,
    hookTimeout: 120_000,
  },
})
