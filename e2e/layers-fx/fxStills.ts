// Still frames of the effect layers through the built render page, with the page's console and
// globals readable afterwards. Build the bundle first: `npm run build:web`.
import { existsSync } from 'node:fs'
import { join } from 'node:path'
import type { Browser, Page } from 'playwright-core'
import type { RenderInputProps } from '../../web/composition/RenderInputProps'
import type { Layer, Project } from '../../web/model/project'
import { launchChromium } from '../motion/browser'
import { decodePng } from '../motion/png'
import { renderBundleDir } from '../motion/stillHarness'
import { startStaticServer, type StaticServer } from '../motion/staticServer'

export type Rgba = [number, number, number, number]

export interface FxStill {
  pixel(x: number, y: number): Rgba
  /** Console messages of the page as "<type>: <text>". */
  console: string[]
  page: Page
}

export interface FxStills {
  server: StaticServer
  render(props: RenderInputProps, frame: number): Promise<FxStill>
  close(): Promise<void>
}

export async function startFxStills(): Promise<FxStills> {
  if (!existsSync(join(renderBundleDir, 'index.html'))) throw new Error(`render page not built at ${renderBundleDir}: run npm run build:web`)
  const server = await startStaticServer(renderBundleDir)
  let browser: Browser
  try {
    browser = await launchChromium()
  } catch (e) {
    await server.close()
    throw e
  }
  let seq = 0
  let page: Page | undefined
  const messages: string[] = []
  const errors: string[] = []
  return {
    server,
    async render(props, frame) {
      const name = `/fx-props-${++seq}.json`
      const body = JSON.stringify(props)
      server.route(name, (_req, res) => void res.writeHead(200, { 'content-type': 'application/json' }).end(body))
      const { width, height } = props.project.resolution
      if (!page) {
        page = await browser.newPage({ viewport: { width, height }, deviceScaleFactor: 1 })
        page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`))
        page.on('pageerror', (e) => errors.push(e.message))
      } else await page.setViewportSize({ width, height })
      messages.length = errors.length = 0
      await page.goto(`${server.url}/index.html?props=${name.slice(1)}`)
      await page.waitForFunction(() => window.vellorandRender !== undefined)
      await page.evaluate(async (f) => {
        await window.vellorandRender!.ready
        await window.vellorandRender!.setFrame(f, 15_000)
      }, frame)
      if (errors.length) throw new Error(`render page errors: ${errors.join('; ')}`)
      const png = decodePng(await page.screenshot({ clip: { x: 0, y: 0, width, height }, type: 'png' }))
      return {
        console: [...messages],
        page,
        pixel(x, y) {
          const i = (y * png.width + x) * 4
          return [png.data[i], png.data[i + 1], png.data[i + 2], png.data[i + 3]]
        },
      }
    },
    async close() {
      await browser.close()
      await server.close()
    },
  }
}

export function fxProject(layers: Layer[], over: Partial<Project> = {}): Project {
  return {
    id: 'p-fx',
    name: 'Effects',
    fps: 30,
    durationInFrames: 120,
    resolution: { width: 400, height: 400 },
    background: { kind: 'solid', color: '#ffffff' },
    backgroundSegments: [],
    layers,
    selectedLayerId: null,
    ui: {
      sidebarWidth: 280,
      inspectorWidth: 320,
      timelineHeight: 260,
      timelineZoom: 1,
      sidebarCollapsed: false,
      inspectorCollapsed: false,
      timelineCollapsed: false,
    },
    createdAt: 0,
    updatedAt: 0,
    ...over,
  }
}

/** Whether a pixel is within `tol` of an RGB colour. */
export const near = (p: Rgba, [r, g, b]: [number, number, number], tol = 24) =>
  Math.abs(p[0] - r) <= tol && Math.abs(p[1] - g) <= tol && Math.abs(p[2] - b) <= tol

/**
 * A 100 × 100 Lottie animation of 10 frames: a red 20 px square whose centre moves from x 10 to
 * x 90 (10 + 8 per frame) at y 50, so a picture tells which animation frame is shown. `extra` is
 * merged into the layer's opacity property (to carry an expression).
 */
export function movingSquareLottie(extra: Record<string, unknown> = {}) {
  const linear = { o: { x: [0], y: [0] }, i: { x: [1], y: [1] } }
  return {
    v: '5.7.4',
    fr: 30,
    ip: 0,
    op: 10,
    w: 100,
    h: 100,
    nm: 'square',
    ddd: 0,
    assets: [],
    layers: [
      {
        ddd: 0,
        ind: 1,
        ty: 4,
        nm: 'square',
        sr: 1,
        ks: {
          o: { a: 0, k: 100, ...extra },
          r: { a: 0, k: 0 },
          p: { a: 1, k: [{ t: 0, s: [10, 50, 0], ...linear }, { t: 10, s: [90, 50, 0] }] },
          a: { a: 0, k: [0, 0, 0] },
          s: { a: 0, k: [100, 100, 100] },
        },
        ao: 0,
        shapes: [
          {
            ty: 'gr',
            nm: 'g',
            it: [
              { ty: 'rc', nm: 'r', d: 1, s: { a: 0, k: [20, 20] }, p: { a: 0, k: [0, 0] }, r: { a: 0, k: 0 } },
              { ty: 'fl', nm: 'f', c: { a: 0, k: [1, 0, 0, 1] }, o: { a: 0, k: 100 }, r: 1 },
              { ty: 'tr', p: { a: 0, k: [0, 0] }, a: { a: 0, k: [0, 0] }, s: { a: 0, k: [100, 100] }, r: { a: 0, k: 0 }, o: { a: 0, k: 100 } },
            ],
          },
        ],
        ip: 0,
        op: 10,
        st: 0,
        bm: 0,
      },
    ],
  }
}
