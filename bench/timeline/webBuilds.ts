import { join } from 'node:path'
import type { Page } from 'playwright-core'

/** The builds named in BENCH_WEB_DIRS ("label=/path/to/dist/web,…"), measured back to back in one run. */
export function webBuilds(): { label: string; dir: string }[] {
  return (process.env.BENCH_WEB_DIRS ?? '')
    .split(',')
    .filter(Boolean)
    .map((entry) => {
      const [label, dir] = entry.split('=')
      return { label, dir }
    })
}

/** Serves the page and its scripts from `webDir` instead of the host's embedded build. */
export async function serveWebFrom(page: Page, webDir: string) {
  await page.route('**/*', (route) => {
    const request = route.request()
    const path = new URL(request.url()).pathname
    if (request.resourceType() === 'document') return route.fulfill({ path: join(webDir, 'index.html'), contentType: 'text/html' })
    if (path.startsWith('/assets/')) return route.fulfill({ path: join(webDir, path) })
    return route.fallback()
  })
}
