import { defineConfig } from 'vite'
import react from '@vitejs/plugin-react'
import { fileURLToPath } from 'node:url'

const here = (p: string) => fileURLToPath(new URL(p, import.meta.url))

// The render page that exports draw their frames with: the root composition and the public
// files it loads (backgrounds, cursors, Lottie), built into one self-contained folder.
export default defineConfig({
  root: here('./web/render'),
  base: './',
  plugins: [react()],
  resolve: { alias: { '@': here('./web') } },
  publicDir: here('./public'),
  build: {
    outDir: here('./dist/render-bundle'),
    emptyOutDir: true,
    assetsDir: 'assets',
  },
})
