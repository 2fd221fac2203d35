import { defineConfig } from 'vitest/config'

// Timeline benchmarks in Chromium against the test host: figures are printed, nothing is asserted.
export default defineConfig({
  test: {
    include: ['bench/timeline/*.run.ts'],
    environment: 'node',
    testTimeout: 900_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
})
