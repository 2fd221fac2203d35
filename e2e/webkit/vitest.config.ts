import { defineConfig } from 'vitest/config'

// The desktop app itself, driven through WebKitGTK's WebDriver under xvfb-run (make test-webkit).
export default defineConfig({
  resolve: { alias: { '@': new URL('../../web', import.meta.url).pathname } },
  test: {
    include: ['e2e/webkit/**/*.webkit.test.ts'],
    environment: 'node',
    testTimeout: 90_000,
    hookTimeout: 90_000,
    fileParallelism: false,
  },
})
