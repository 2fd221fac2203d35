import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from './harness'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const chunk = (scripts: string[], name: string) => scripts.some((s) => new RegExp(`/assets/${name}-[^/]+\\.js$`).test(s))

describe('root document', () => {
  it('is prerendered dark, with its head, router state and entry script', async () => {
    const response = await fetch(`${env.host.url}/`)
    const html = await response.text()
    expect(html.startsWith('<!DOCTYPE html>')).toBe(true)
    expect(html).toMatch(/<html lang="en" class="dark h-full antialiased">/)
    expect(html).toMatch(/<meta charSet="utf-8"\/>/)
    expect(html).toMatch(/<meta name="viewport" content="width=device-width, initial-scale=1"\/>/)
    expect(html).toMatch(/<title>Vellorand<\/title>/)
    expect(html).toMatch(/<link rel="stylesheet" href="\/assets\/[^"]+\.css"/)
    expect(html).toMatch(/<link rel="modulepreload" href="\/assets\/main-[^"]+\.js"/)
    expect(html).toMatch(/<body class="min-h-full flex flex-col">/)
    expect(html).toContain('"tsr-scroll-restoration-v1_3"')
    expect(html).toMatch(/\$_TSR\.router=.*__root__.*s:"success"/)
    expect(html).toMatch(/<script type="module" src="\/assets\/main-[^"]+\.js"><\/script>/)
  })
})

describe('routes', () => {
  it('sends "/" to the project library without showing anything of "/"', async () => {
    const { page, errors, context } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    const entriesBefore = await page.evaluate(() => history.length)
    let documents = 0
    page.on('request', (request) => {
      if (request.resourceType() === 'document') documents++
    })
    const seen: string[] = []
    await page.exposeFunction('seenHeading', (text: string) => seen.push(text))
    await page.addInitScript(() => {
      new MutationObserver(() => {
        for (const h of document.querySelectorAll('h1')) (window as any).seenHeading(h.textContent)
      }).observe(document, { childList: true, subtree: true })
    })

    await page.goto('/')
    await page.getByRole('heading', { name: 'Start from a template' }).waitFor()
    expect(new URL(page.url()).pathname).toBe('/projects')
    expect(documents).toBe(1) // redirected inside the page, not by a second document load
    expect(new Set(seen)).toEqual(new Set(['Vellorand']))
    // "/" was replaced in the history: one new entry, for "/projects"
    expect(await page.evaluate(() => history.length)).toBe(entriesBefore + 1)
    expect(errors).toEqual([])
    await context.close()
  })

  it('loads the editor module only for the editor, and hands it the project id', async () => {
    const { page, errors, scripts, context } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    await page.getByRole('heading', { name: 'Start from a template' }).waitFor()
    expect(chunk(scripts, 'editor')).toBe(false)

    await page.goto('/editor/abc')
    await page.getByText('Project abc not found').waitFor()
    expect(chunk(scripts, 'editor')).toBe(true)
    expect(errors).toEqual([])
    await context.close()
  })

  it.each([
    ['/region-selector?x=1', 'Drag to select', 'region-selector'],
    ['/record-controls', 'Stop', 'record-controls'],
    ['/record-overlay?x=10&y=40&w=100&h=50&mw=800&mh=600', 'REC · 100 × 50', 'record-overlay'],
  ])('%s loads its own page module and not the editor', async (path, text, module) => {
    const { page, errors, scripts, context } = await newTrackedPage(env.browser, env.host.url)
    await page.goto(path)
    await page.getByText(text).first().waitFor()
    expect(new URL(page.url()).pathname + new URL(page.url()).search).toBe(path)
    expect(chunk(scripts, module)).toBe(true)
    expect(chunk(scripts, 'editor')).toBe(false)
    expect(errors).toEqual([])
    await context.close()
  })

  it('client-side navigation fetches the next page module on demand', async () => {
    const { page, errors, scripts, context } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    await page.getByRole('heading', { name: 'Start from a template' }).waitFor()
    // Navigate through the page's history the way a link would, without a document load.
    await page.evaluate(() => {
      history.pushState({}, '', '/editor/xyz')
      dispatchEvent(new PopStateEvent('popstate'))
    })
    await page.getByText('Project xyz not found').waitFor()
    expect(chunk(scripts, 'editor')).toBe(true)
    expect(errors).toEqual([])
    await context.close()
  })
})
