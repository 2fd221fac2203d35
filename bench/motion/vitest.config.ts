import { defineConfig } from 'vitest/config'

// Composition benchmarks in Chromium: figures are printed, nothing is asserted.
export default defineConfig({
  test: {
    include: ['bench/motion/*.run.ts'],
    environment: 'node',
    testTimeout: 180_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
})
