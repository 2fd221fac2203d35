import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { builtStylesheet, newTrackedPage, startE2e, type E2eEnv } from './harness'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

describe('design tokens', () => {
  it('declares the dark tokens on the root element and maps the radius scale onto --radius', async () => {
    const { page, errors, context } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    await page.getByRole('heading', { name: 'Start from a template' }).waitFor()
    const read = await page.evaluate(() => {
      const root = getComputedStyle(document.documentElement)
      const probe = document.createElement('div')
      document.body.append(probe)
      const radius = (cls: string) => {
        probe.className = cls
        return getComputedStyle(probe).borderTopLeftRadius
      }
      return {
        tokens: Object.fromEntries(
          ['--bg-0', '--k-primary', '--border-subtle', '--track-camera', '--radius', '--destructive'].map((name) => [
            name,
            root.getPropertyValue(name).trim(),
          ]),
        ),
        radii: ['rounded-sm', 'rounded-md', 'rounded-lg', 'rounded-xl', 'rounded-2xl', 'rounded-3xl'].map(radius),
        font: root.fontFamily,
        bodyBackground: getComputedStyle(document.body).backgroundColor,
        bodyMargin: getComputedStyle(document.body).margin,
      }
    })
    expect(read.tokens).toEqual({
      '--bg-0': '#0a0a0b',
      '--k-primary': '#7c5cff',
      '--border-subtle': '#ffffff0f',
      '--track-camera': '#06b6d4',
      '--radius': '.625rem',
      '--destructive': 'oklch(70.4% .191 22.216)',
    })
    // 10px × .6, .8, 1, 1.4, 1.8, 2.2
    expect(read.radii).toEqual(['6px', '8px', '10px', '14px', '18px', '22px'])
    expect(read.font.startsWith('Inter, -apple-system, BlinkMacSystemFont')).toBe(true)
    expect(read.bodyBackground).toBe('oklch(0.145 0 0)')
    expect(read.bodyMargin).toBe('0px')
    expect(errors).toEqual([])
    await context.close()
  })

  it('draws the interface in Inter, from the application\'s fonts', async () => {
    const { page, context } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    const heading = page.getByText('Polished app videos, without motion design.')
    await heading.evaluate((el) => el.setAttribute('data-font-probe', ''))
    const cdp = await context.newCDPSession(page)
    await cdp.send('DOM.enable')
    await cdp.send('CSS.enable')
    const { root } = await cdp.send('DOM.getDocument')
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '[data-font-probe]' })
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId })
    // Chromium names the face with its weight: "Inter Medium" is Inter at 500.
    expect(fonts).toHaveLength(1)
    expect(fonts[0].familyName).toMatch(/^Inter( (Light|Regular|Medium|SemiBold|Bold|ExtraBold|Black))?$/)
    await context.close()
  })

  it('cuts every splash animation to one 1 ms run when reduced motion is asked for', async () => {
    const css = await builtStylesheet()
    const { page, context } = await newTrackedPage(env.browser, env.host.url)
    await page.setContent(`<!DOCTYPE html><html class="dark"><head><style>${css}</style></head><body>
      <div class="vellorand-splash" id="splash"><div class="vellorand-splash__glow"></div>
        <div class="vellorand-splash__center"><div class="vellorand-splash__logo"></div>
          <h1 class="vellorand-splash__wordmark">Vell<span class="vellorand-splash__accent">orand</span></h1>
          <div class="vellorand-splash__rule"></div></div></div>
      <div class="vellorand-splash" data-closing="true" id="closing"></div></body></html>`)
    const timings = () =>
      page.evaluate(() =>
        ['.vellorand-splash__glow', '.vellorand-splash__center', '.vellorand-splash__rule', '#closing'].map((sel) => {
          const style = getComputedStyle(document.querySelector(sel)!)
          return [style.animationName, style.animationDuration, style.animationIterationCount]
        }),
      )

    expect(await timings()).toEqual([
      ['vellorand-splash-glow', '4.2s', 'infinite'],
      ['vellorand-splash-in', '0.9s', '1'],
      ['vellorand-splash-rule', '0.7s', '1'],
      ['vellorand-splash-fadeout', '0.38s', '1'],
    ])
    await page.emulateMedia({ reducedMotion: 'reduce' })
    expect(await timings()).toEqual([
      ['vellorand-splash-glow', '0.001s', '1'],
      ['vellorand-splash-in', '0.001s', '1'],
      ['vellorand-splash-rule', '0.001s', '1'],
      ['vellorand-splash-fadeout', '0.001s', '1'],
    ])
    await context.close()
  })
})
