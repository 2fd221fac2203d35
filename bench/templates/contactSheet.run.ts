// Renders the middle frame of every built-in block and template through the render page and lays
// them out, labelled, in one image (CONTACT_SHEET or build/contact-sheet.png) for reviewing the library.
import { mkdirSync, writeFileSync } from 'node:fs'
import { dirname, resolve } from 'node:path'
import { it } from 'vitest'
import { launchChromium } from '../../e2e/harness'
import { LIBRARY } from '../../e2e/templates/library'
import { renderLibrary } from '../../e2e/templates/libraryRenderer'
import { previewFrame } from '../../web/templates/previewFrame'

const out = resolve(process.env.CONTACT_SHEET ?? resolve(import.meta.dirname, '../../build/contact-sheet.png'))
const COLUMNS = 12
const CELL = { width: 180, height: 320 }

it('writes the contact sheet', async () => {
  const started = performance.now()
  const rendered = await renderLibrary(LIBRARY, { framesOf: (d) => [previewFrame(d)], scale: 0.25, pages: 3 })
  const cells = LIBRARY.map((item) => {
    const [{ frame, png, error }] = rendered.get(item)!.frames
    const picture = png ? `<img src="data:image/png;base64,${png.toString('base64')}">` : `<p>${error}</p>`
    return `<figure><div class="box">${picture}</div><figcaption class="${item.kind}">${item.id} <span>@${frame}</span></figcaption></figure>`
  })
  const html = `<!doctype html><style>
    body { margin: 0; padding: 16px; background: #18181b; font: 12px/1.3 sans-serif; color: #e4e4e7 }
    main { display: grid; grid-template-columns: repeat(${COLUMNS}, ${CELL.width}px); gap: 12px }
    figure { margin: 0 } .box { width: ${CELL.width}px; height: ${CELL.height}px; display: grid; place-items: center; background: #000 }
    img { max-width: 100%; max-height: 100%; display: block } p { color: #f87171; padding: 8px }
    figcaption { padding-top: 4px; white-space: nowrap; overflow: hidden; text-overflow: ellipsis }
    figcaption.template { color: #7dd3fc } span { color: #71717a }
  </style><main>${cells.join('')}</main>`
  const browser = await launchChromium()
  try {
    const page = await browser.newPage({ viewport: { width: COLUMNS * (CELL.width + 12) + 20, height: 800 } })
    await page.setContent(html, { waitUntil: 'load' })
    mkdirSync(dirname(out), { recursive: true })
    writeFileSync(out, await page.screenshot({ fullPage: true, type: 'png' }))
  } finally {
    await browser.close()
  }
  console.log(`contact sheet: ${LIBRARY.length} items in ${((performance.now() - started) / 1000).toFixed(1)} s → ${out}`)
})
