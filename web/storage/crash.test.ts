import { readdir, rm } from 'node:fs/promises'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it, onTestFinished, vi } from 'vitest'
import { listProjects, loadProject, saveProject } from '.'
import type { Project } from '@/model/project'
import { createProject } from '@/model/project'
import { setStorageFs } from './storageFs'
import { devhostBuilt, spawnDevhost, type RunningDevhost } from './testing/devhost'
import { scratchDir } from './testing/scratchDir'

// The host is killed with SIGKILL while the page keeps saving one project; a fresh host over the
// same folder must always load a complete project. Each case has a data folder of its own, so what
// a case reads back does not grow with the cases before it.

const dataDirs: string[] = []
beforeAll(() => setStorageFs(undefined))
afterAll(async () => {
  vi.unstubAllGlobals()
  await Promise.all(dataDirs.map((dir) => rm(dir, { recursive: true, force: true })))
})

async function startOver(dataDir: string): Promise<RunningDevhost> {
  const host = await spawnDevhost(dataDir)
  // A failed or timed-out case must not leave its host running.
  onTestFinished(() => host.stop('SIGKILL'))
  vi.stubGlobal('window', { location: new URL('/projects', host.url) })
  return host
}

describe.runIf(devhostBuilt())('a host killed while saving', () => {
  it.each([0, 2, 6])('after %i finished saves leaves a loadable project', async (finished) => {
    const dataDir = await scratchDir('vellorand-crash-')
    dataDirs.push(dataDir)
    let host = await startOver(dataDir)
    const base: Project = { ...createProject('v0'), id: `crash${finished}` }
    // A document of half a megabyte: its write is still in flight when the kill lands.
    const big = { ...base, templateMeta: { tagline: 'x'.repeat(500_000), accent: '#fff' } }
    await saveProject(big)
    const names = new Set(['v0'])
    let reached!: () => void
    const enoughSaved = new Promise<void>((resolve) => (reached = resolve))
    const writing = (async () => {
      for (let i = 1; ; i++) {
        if (i > finished) reached()
        names.add(`v${i}`)
        await saveProject({ ...big, name: `v${i}` })
      }
    })().catch(() => undefined)
    await enoughSaved
    await host.stop('SIGKILL')
    await writing

    host = await startOver(dataDir)
    const loaded = await loadProject(base.id)
    expect(names).toContain(loaded?.name)
    expect((await listProjects()).map((p) => p.id)).toContain(base.id)
    expect((await readdir(join(dataDir, 'projects', base.id))).filter((n) => n !== 'project.json.tmp')).toEqual([
      'project.json',
    ])
    await host.stop()
  })
})
