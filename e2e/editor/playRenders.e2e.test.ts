// While the project plays, the workspace's panels stay still: only what shows the frame (the
// playhead, the time read-outs and the preview) renders with each frame the player shows.
import type { Page } from 'playwright-core'
import { afterAll, beforeAll, expect, it } from 'vitest'
import { startE2e, type E2eEnv } from '../harness'
import { installRowRenderCounter } from '../timeline/rowRenderCounter'
import { openEditor, text, timelineProject } from '../timeline/timelineFixtures'
import { newShapeLayer } from '../../web/model/layerDefaults'
import { testCameraSegment, testDevice } from '../../web/model/testing/fixtures'
import type { Project } from '../../web/model/project'

let env: E2eEnv
beforeAll(async () => {
  env = await startE2e()
})
afterAll(async () => {
  await env?.close()
})

const BACKGROUND = '__background__'

function playProject(id: string, selectedLayerId: string): Project {
  const device = testDevice({
    startFrame: 0,
    durationInFrames: 600,
    cameraSegments: [testCameraSegment({ id: 'cam-a', startFrame: 0, durationInFrames: 200 }), testCameraSegment({ id: 'cam-b', startFrame: 300, durationInFrames: 200 })],
  })
  const shape = { ...newShapeLayer({ id: 'box', fps: 60 }), startFrame: 0, durationInFrames: 600 }
  const p = timelineProject(id, [text('title', 0, 600), shape, device])
  const segment = { id: 'bg-a', startFrame: 0, durationInFrames: 600, background: p.background, rampInFrames: 0, rampOutFrames: 0, easing: 'linear' as const }
  return { ...p, backgroundSegments: [segment], selectedLayerId }
}

const frameRenders = (page: Page) => page.evaluate(() => window.__panelRenders.frame ?? 0)

it.each([
  ['a device with camera segments', 'dev', 'Camera keyframes', 'play-renders-device'],
  ['the background with a segment', BACKGROUND, 'Background segments', 'play-renders-background'],
])('while %s is in the inspector, only the frame displays render per frame', async (_, selected, section, id) => {
  const { page } = await openEditor(env.browser, env.host.dataDir, env.host.url, playProject(id, selected), installRowRenderCounter)
  const inspector = page.getByRole('complementary', { name: 'Inspector', exact: true })
  await inspector.getByText(section).first().waitFor()
  // the inspector's frame read-out is among the frame displays the counter sees
  await inspector.getByText(/^f \d+$/).waitFor()
  const timecode = page.getByTestId('timecode')
  const before = await timecode.textContent()
  await page.getByRole('button', { name: 'Play / pause (Space)' }).click()
  await expect.poll(() => timecode.textContent()).not.toBe(before)

  await page.evaluate(() => {
    window.__panelRenders = {}
  })
  await expect.poll(() => frameRenders(page), { timeout: 15_000 }).toBeGreaterThanOrEqual(30)
  const renders = await page.evaluate(() => ({ ...window.__panelRenders }))
  await page.getByRole('button', { name: 'Play / pause (Space)' }).click()

  expect(renders).toEqual({ frame: renders.frame })
})
