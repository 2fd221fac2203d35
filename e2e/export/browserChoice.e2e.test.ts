// Which browser and ffmpeg the render worker runs: never a program found along the user's PATH,
// where a folder (~/.local/bin) may lie inside the files pages can write.
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, describe, expect, it } from 'vitest'

const { findProgram } = createRequire(import.meta.url)('../../resources/render/browser.js')

describe('render worker programs', () => {
  const savedPath = process.env.PATH
  const folders: string[] = []
  afterEach(() => {
    process.env.PATH = savedPath
    for (const f of folders.splice(0)) rmSync(f, { recursive: true, force: true })
  })

  it('takes a program from the system folders, never from a folder on PATH', () => {
    const writable = mkdtempSync(join(tmpdir(), 'vellorand-path-'))
    folders.push(writable)
    for (const name of ['chromium-headless-shell', 'ffmpeg', 'no-such-program-here']) {
      writeFileSync(join(writable, name), '#!/bin/sh\n')
      chmodSync(join(writable, name), 0o755)
    }
    process.env.PATH = `${writable}:${savedPath}`
    expect(findProgram('ffmpeg', [])).toBe('/usr/bin/ffmpeg')
    expect(findProgram('no-such-program-here', [])).toBeNull()
    expect(findProgram('chromium-headless-shell', ['/nowhere/chromium-headless-shell'])).not.toContain(writable)
    // a candidate the caller names (the app's own sidecar) comes first
    expect(findProgram('ffmpeg', [join(writable, 'ffmpeg')])).toBe(join(writable, 'ffmpeg'))
  })
})
