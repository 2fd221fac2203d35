// Opens the render page at a frame and lets a test read the drawn document, for facts that pixels
// show poorly (which media time a video element was put at, which parts of a device exist).
import type { Browser, Page } from 'playwright-core'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import { launchChromium } from '../harness'
import type { StaticServer } from '../motion/staticServer'

export interface DomProbe {
  /** Shows `frame` of `props` and returns what `read` computes in the page. */
  at<T>(props: RenderInputProps, frame: number, read: () => T): Promise<T>
  close(): Promise<void>
}

export async function startDomProbe(server: StaticServer): Promise<DomProbe> {
  const browser: Browser = await launchChromium({ autoplay: true })
  let page: Page | undefined
  let seq = 0
  return {
    async at(props, frame, read) {
      const name = `/dom-props-${++seq}.json`
      const body = JSON.stringify(props)
      server.route(name, (_req, res) => void res.writeHead(200, { 'content-type': 'application/json' }).end(body))
      const { width, height } = props.project.resolution
      page ??= await browser.newPage({ viewport: { width, height } })
      await page.setViewportSize({ width, height })
      await page.goto(`${server.url}/index.html?props=${name.slice(1)}`)
      await page.waitForFunction(() => window.vellorandRender !== undefined)
      await page.evaluate(async (f) => {
        await window.vellorandRender!.ready
        await window.vellorandRender!.setFrame(f)
      }, frame)
      return page.evaluate(read)
    },
    close: () => browser.close(),
  }
}
