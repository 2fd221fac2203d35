import { mkdtemp, readdir, rm } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { listProjects, loadProject, saveProject } from '.'
import type { Project } from '@/model/project'
import { createProject } from '@/model/project'
import { setStorageFs } from './storageFs'
import { devhostBuilt, spawnDevhost, type RunningDevhost } from './testing/devhost'

// The host is killed with SIGKILL while the page keeps saving one project; a fresh host over the
// same folder must always load a complete project.

let dataDir: string
beforeAll(async () => {
  dataDir = await mkdtemp(join(tmpdir(), 'vellorand-crash-'))
  setStorageFs(undefined)
})
afterAll(async () => {
  vi.unstubAllGlobals()
  await rm(dataDir, { recursive: true, force: true })
})

async function startOver(): Promise<RunningDevhost> {
  const host = await spawnDevhost(dataDir)
  vi.stubGlobal('window', { location: new URL('/projects', host.url) })
  return host
}

describe.runIf(devhostBuilt())('a host killed while saving', () => {
  it.each([0, 2, 6])('after %i finished saves leaves a loadable project', async (finished) => {
    let host = await startOver()
    const base: Project = { ...createProject('v0'), id: `crash${finished}` }
    // A large document makes each write take long enough to be cut in the middle.
    const big = { ...base, templateMeta: { tagline: 'x'.repeat(2_000_000), accent: '#fff' } }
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

    host = await startOver()
    const loaded = await loadProject(base.id)
    expect(names).toContain(loaded?.name)
    expect((await listProjects()).map((p) => p.id)).toContain(base.id)
    expect((await readdir(join(dataDir, 'projects', base.id))).filter((n) => n !== 'project.json.tmp')).toEqual([
      'project.json',
    ])
    await host.stop()
  })
})
