import { defineConfig } from 'vitest/config'
import { fileURLToPath } from 'node:url'

// Unit tests of web logic: `*.test.ts(x)` beside the code under web/ and scripts/.
export default defineConfig({
  resolve: { alias: { '@': fileURLToPath(new URL('./web', import.meta.url)) } },
  test: {
    include: ['web/**/*.test.{ts,tsx}', 'scripts/**/*.test.{ts,mjs}'],
    environment: 'node',
    // Storage tests talk to a real test host; on a loaded machine 5 s is not enough for fifty round trips.
    testTimeout: 20_000,
    hookTimeout: 20_000,
  },
})
