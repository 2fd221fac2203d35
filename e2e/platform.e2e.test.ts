import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import type { Page } from 'playwright-core'
import { newTrackedPage, platformBundle, startE2e, type E2eEnv } from './harness'

type Platform = typeof import('../web/platform/index')
declare global {
  interface Window {
    vellorandPlatform: Platform
    received: unknown[]
  }
}

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

// A window of the app at `path`, with the page-side platform module loaded beside it.
async function windowAt(path: string): Promise<Page> {
  const { page } = await newTrackedPage(env.browser, env.host.url)
  await page.goto(path)
  await page.addScriptTag({ content: await platformBundle() })
  return page
}

describe('page-side platform against the test host', () => {
  it('rejects an unknown command with the host error text', async () => {
    const page = await windowAt('/projects')
    const failure = await page.evaluate(() =>
      window.vellorandPlatform.invoke('open_in_Finder', {}).then(
        () => 'resolved',
        (e: unknown) => e,
      ),
    )
    expect(failure).toBe('Command open_in_Finder not found')
    expect(await page.evaluate(() => window.vellorandPlatform.isDesktopRuntime())).toBe(false)
    await page.context().close()
  })

  it('carries an event emitted in one window to the listeners of another', async () => {
    const overlay = await windowAt('/record-overlay?window=record-region-overlay')
    await overlay.evaluate(async () => {
      window.received = []
      await window.vellorandPlatform.listen('screen-record:controls-stop', (e) => window.received.push(e))
    })
    const controls = await windowAt('/record-controls?window=record-controls')
    await controls.evaluate(() => window.vellorandPlatform.emit('screen-record:controls-stop', { at: 1 }))

    await expect.poll(() => overlay.evaluate(() => window.received)).toEqual([
      { event: 'screen-record:controls-stop', payload: { at: 1 } },
    ])
    await overlay.context().close()
    await controls.context().close()
  })
})
