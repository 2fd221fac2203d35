// Projects and media files for the editor's browser tests, written straight into the test host's
// data folder as the app would have stored them.
import { execFileSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import type { Page } from 'playwright-core'
import { newShapeLayer } from '../../web/model/layerDefaults'
import { createProject, type Layer, type Project } from '../../web/model/project'

export function storeProject(dataDir: string, project: Project): Project {
  const dir = join(dataDir, 'projects', project.id)
  mkdirSync(dir, { recursive: true })
  writeFileSync(join(dir, 'project.json'), JSON.stringify(project, null, 2))
  return project
}

export function readProject(dataDir: string, id: string): Project {
  return JSON.parse(readFileSync(join(dataDir, 'projects', id, 'project.json'), 'utf8')) as Project
}

export function readJson(dataDir: string, ...parts: string[]): any {
  try {
    return JSON.parse(readFileSync(join(dataDir, ...parts), 'utf8'))
  } catch {
    return undefined
  }
}

export function squareProject(name: string, layers: Layer[] = []): Project {
  return { ...createProject(name, { width: 1080, height: 1080 }), fps: 30, durationInFrames: 300, layers }
}

export const shape = (id: string, patch: Partial<ReturnType<typeof newShapeLayer>> = {}) => ({ ...newShapeLayer({ id, fps: 30 }), durationInFrames: 300, ...patch })

/** Media made by ffmpeg: a uniform red WebM of 1 s and a 1 s 44.1 kHz stereo tone; `remove` deletes both. */
export function makeMedia(): { red: string; tone: string; remove: () => void } {
  const dir = mkdtempSync(join(tmpdir(), 'vellorand-editor-media-'))
  const red = join(dir, 'red.webm')
  const tone = join(dir, 'tone.wav')
  const ff = (...args: string[]) => execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', ...args])
  ff('-f', 'lavfi', '-i', 'color=c=red:s=64x64:d=1:r=30', '-c:v', 'libvpx', '-b:v', '1M', '-pix_fmt', 'yuv420p', red)
  ff('-f', 'lavfi', '-i', 'sine=frequency=440:sample_rate=44100:duration=1', '-ac', '2', tone)
  return { red, tone, remove: () => rmSync(dir, { recursive: true, force: true }) }
}

/** Drops files on the element under `selector` the way a file manager does. */
export async function dropFiles(page: Page, selector: string, files: { path: string; name: string; type: string }[]) {
  const payload = files.map((f) => ({ name: f.name, type: f.type, base64: readFileSync(f.path).toString('base64') }))
  const dt = await page.evaluateHandle((list) => {
    const transfer = new DataTransfer()
    for (const f of list) {
      const bytes = Uint8Array.from(atob(f.base64), (c) => c.charCodeAt(0))
      transfer.items.add(new File([bytes], f.name, { type: f.type }))
    }
    return transfer
  }, payload)
  for (const type of ['dragenter', 'dragover', 'drop']) await page.dispatchEvent(selector, type, { dataTransfer: dt })
}
