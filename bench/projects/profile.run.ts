// Where entering the projects page over 200 projects spends its time: a CPU profile and a Chromium
// trace of the entry (written to PROFILE_DIR), and the native calls the page makes, by command.
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { afterAll, beforeAll, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from '../../e2e/harness'
import { bundleStoragePage } from '../../e2e/storage/storageBundle'
import { seedProjects } from './seedProjects'
import { stillsOnScreenDrawn } from './cardStills'

const PROJECTS = 200
const out = process.env.PROFILE_DIR ?? '/tmp/projects-profile'
let env: E2eEnv

beforeAll(async () => {
  env = await startE2e()
  seedProjects(env.host.dataDir, PROJECTS)
})
afterAll(async () => {
  await env?.close()
})

it('profiles entering the projects page', async () => {
  mkdirSync(out, { recursive: true })
  const { page, context } = await newTrackedPage(env.browser, env.host.url)
  await page.setViewportSize({ width: 1600, height: 1000 })
  await page.addInitScript(() => localStorage.setItem('vellorand.splash.seen.v1', '1'))
  // when the page's native calls run: the first one asked and the last one answered
  await page.addInitScript(() => {
    const w = window as unknown as { calls: { first: number; last: number; n: number } }
    w.calls = { first: Infinity, last: 0, n: 0 }
    const fetch0 = window.fetch
    window.fetch = async (...args) => {
      w.calls.first = Math.min(w.calls.first, performance.now())
      const answer = await fetch0(...args)
      w.calls.last = performance.now()
      w.calls.n++
      return answer
    }
  })
  await page.goto('/record-controls')
  await page.getByRole('status', { name: 'Recording' }).waitFor()

  await page.addScriptTag({ content: await bundleStoragePage() })
  const listMs = await page.evaluate(async () => {
    const start = performance.now()
    await window.vellorandStorage.listProjects()
    return performance.now() - start
  })
  const calls = new Map<string, number>()
  page.on('request', (request) => {
    const url = new URL(request.url())
    if (request.method() !== 'POST') return
    const cmd = decodeURIComponent(url.pathname.split('/').pop() ?? '')
    calls.set(cmd, (calls.get(cmd) ?? 0) + 1)
  })
  const cdp = await context.newCDPSession(page)
  await cdp.send('Profiler.enable')
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 })
  await env.browser.startTracing(page, {
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing', 'v8.execute'],
  })
  await cdp.send('Profiler.start')
  const start = await page.evaluate(() => {
    const w = window as unknown as { calls: { first: number; last: number; n: number }; cardsAt: number }
    w.calls = { first: Infinity, last: 0, n: 0 }
    new MutationObserver((_, observer) => {
      if (!document.querySelector('[data-project-card]')) return
      w.cardsAt = performance.now()
      observer.disconnect()
    }).observe(document.body, { childList: true, subtree: true })
    performance.mark('enter')
    history.pushState({}, '', '/projects')
    dispatchEvent(new PopStateEvent('popstate'))
    return performance.now()
  })
  await page.waitForFunction((count) => document.querySelectorAll('[data-project-card]').length >= count, PROJECTS, { polling: 5, timeout: 120_000 })
  const cardsMs = (await page.evaluate(() => performance.now())) - start
  await page.waitForFunction(stillsOnScreenDrawn, undefined, { polling: 5, timeout: 120_000 })
  const pageMs = (await page.evaluate(() => performance.now())) - start
  const marks = await page.evaluate((start) => {
    const w = window as unknown as { calls: { first: number; last: number; n: number }; cardsAt: number }
    return { firstCall: w.calls.first - start, lastCall: w.calls.last - start, n: w.calls.n, firstCard: w.cardsAt - start }
  }, start)
  const { profile } = await cdp.send('Profiler.stop')
  const trace = await env.browser.stopTracing()
  writeFileSync(join(out, 'cpu.cpuprofile'), JSON.stringify(profile))
  writeFileSync(join(out, 'trace.json'), trace)
  console.log(`listProjects alone ${listMs.toFixed(0)} ms; in the page: ${JSON.stringify(marks)}\ncards on page ${cardsMs.toFixed(0)} ms, stills on screen ${pageMs.toFixed(0)} ms; native calls: ${JSON.stringify([...calls])}`)
  await context.close()
})
