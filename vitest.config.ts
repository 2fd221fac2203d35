import { defineConfig } from 'vitest/config'

// Unit tests of web logic: `*.test.ts(x)` beside the code under web/ and scripts/.
export default defineConfig({
  test: {
    include: ['web/**/*.test.{ts,tsx}', 'scripts/**/*.test.{ts,mjs}'],
    environment: 'node',
  },
})
