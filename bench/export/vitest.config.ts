import { defineConfig } from 'vitest/config'

// Export throughput: figures are printed, nothing is asserted.
export default defineConfig({
  test: {
    include: ['bench/export/*.run.ts'],
    environment: 'node',
    testTimeout: 1_800_000,
    hookTimeout: 300_000,
    fileParallelism: false,
  },
})
