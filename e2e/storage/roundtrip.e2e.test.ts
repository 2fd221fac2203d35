import { readdir, readFile } from 'node:fs/promises'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { newTrackedPage, startE2e, type E2eEnv } from '../harness'
import { bundleStoragePage } from './storageBundle'
import type { Project } from '../../web/model/project'

let env: E2eEnv
let storageScript: string

beforeAll(async () => {
  ;[env, storageScript] = await Promise.all([startE2e(), bundleStoragePage()])
})
afterAll(async () => {
  await env?.close()
})

describe('project storage in a page of the test host', () => {
  it('saves a project and its media and reads them back from the data folder', async () => {
    const { page } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    await page.addScriptTag({ content: storageScript })

    const { saved, loaded, listed, media } = await page.evaluate(async () => {
      const s = window.vellorandStorage
      const project = await s.createProject('Round trip', { width: 1920, height: 1080 })
      const edited = { ...project, name: 'Round trip é ✓', durationInFrames: 900 }
      await s.saveProject(edited)
      await s.saveProject(edited)
      const asset = {
        id: 'clip1',
        projectId: project.id,
        kind: 'video' as const,
        name: 'clip.mp4',
        mimeType: 'video/mp4',
        ext: 'mp4',
        durationSec: 1,
        createdAt: 1,
      }
      await s.addAsset(asset, new TextEncoder().encode('media bytes'))
      const media = await (await s.readAssetBlob(asset)).text()
      return {
        saved: edited,
        loaded: await s.loadProject(project.id),
        listed: (await s.listProjects()).map((p) => p.id),
        media,
      }
    })

    expect(loaded).toMatchObject({ id: saved.id, name: 'Round trip é ✓', durationInFrames: 900, layers: [] })
    expect(listed).toContain(saved.id)
    expect(media).toBe('media bytes')
    const folder = join(env.host.dataDir, 'projects', saved.id)
    expect((await readdir(folder)).sort()).toEqual(['assets', 'assets.json', 'project.json'])
    const text = await readFile(join(folder, 'project.json'), 'utf8')
    const onDisk = JSON.parse(text) as Project
    expect(text).toBe(JSON.stringify(onDisk, null, 2))
    expect({ ...onDisk, updatedAt: 0 }).toEqual({ ...saved, updatedAt: 0 })
  })

  it('writes the open project back after an edit in the store', async () => {
    const { page } = await newTrackedPage(env.browser, env.host.url)
    await page.goto('/projects')
    await page.addScriptTag({ content: storageScript })

    const { id, textId, status } = await page.evaluate(async () => {
      const store = window.vellorandStore
      const project = await window.vellorandStorage.createProject('Autosaved')
      store.getState().setProject(project)
      const saved = new Promise<string>((resolve) => {
        const stop = store.subscribe(
          (s) => s.saveStatus,
          (status) => {
            if (status === 'saved' || status === 'error') {
              stop()
              resolve(status)
            }
          },
        )
      })
      const textId = store.getState().addTextLayer('Hello')
      return { id: project.id, textId, status: await saved }
    })

    expect(status).toBe('saved')
    const onDisk = JSON.parse(await readFile(join(env.host.dataDir, 'projects', id, 'project.json'), 'utf8')) as Project
    expect(onDisk.layers.map((l) => [l.id, l.type, l.name])).toEqual([[textId, 'text', 'Hello']])
  })
})
