import { defineConfig } from 'vitest/config'

// Editor benchmarks in Chromium against the test host: figures are printed, nothing is asserted.
export default defineConfig({
  test: {
    include: ['bench/editor/*.run.ts'],
    environment: 'node',
    testTimeout: 300_000,
    hookTimeout: 180_000,
    fileParallelism: false,
  },
})
