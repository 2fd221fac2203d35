// Media in the app's own engine: every format the editor takes, and a recording made by the
// recorder, load, play, seek and draw in WebKitGTK through the asset addresses the editor uses.
import { copyFile, readFile } from 'node:fs/promises'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { appIdentifier, makeAppFolders, repoRoot, screenshotsOnFailure, startApp, type AppFolders, type RunningApp } from './appDriver'
import { CLIP_SECONDS, makeMediaFiles, type MediaFile } from './mediaFiles'
import { mediaTimeOf, pausedSeekTime } from '../../web/motion/media/mediaTime'
import { callHost, probeImage, probePlayback, probePlayToEnd, probeSeeksAcrossEnd, type PlayProbe } from './pageProbes'

describe('media in the desktop app', () => {
  let folders: AppFolders
  let app: RunningApp | undefined
  let files: MediaFile[]
  let assets: string
  screenshotsOnFailure(() => app)

  beforeAll(async () => {
    folders = await makeAppFolders()
    assets = join(folders.appData, 'projects/p1/assets')
    files = makeMediaFiles(assets)
    app = await startApp(folders)
  })
  afterAll(async () => {
    await app?.stop()
    await folders?.remove()
  })

  const expectPlayed = (probe: PlayProbe, name: string) => {
    expect(probe.failure, name).toBeNull()
    expect(probe.readyState, name).toBeGreaterThanOrEqual(2)
    expect(probe.played, name).toBeGreaterThan(0.25)
    expect(probe.seeked, name).toBeCloseTo(probe.seekTo, 1)
  }

  it('plays and seeks video and audio of every format', { timeout: 300_000 }, async () => {
    for (const file of files.filter((f) => f.kind === 'video' || f.kind === 'audio')) {
      const probe = await app!.browser.execute(probePlayback, file.kind, file.path)
      expectPlayed(probe, file.name)
      expect(probe.duration, file.name).toBeCloseTo(CLIP_SECONDS, 0)
      if (file.kind === 'video') expect([probe.width, probe.height], file.name).toEqual([file.width, file.height])
    }
  })

  it('plays a long video to its end after a seek that the engine serves with range requests', { timeout: 120_000 }, async () => {
    const file = files.find((f) => f.kind === 'long-video')!
    const probe = await app!.browser.execute(probePlayToEnd, file.path, 6)
    expect(probe.failure).toBeNull()
    expect(probe.ended).toBe(true)
    expect(probe.time).toBeCloseTo(probe.duration, 1)
  })

  it('keeps finishing the seeks of a paused video moved across its end, many times', { timeout: 240_000 }, async () => {
    // A 30 fps layer longer than its 6 s clip, the playhead moved a frame at a time across the clip's
    // end and back: each frame's time as a paused video seeks to it.
    const file = files.find((f) => f.name === 'H.264 + AAC MP4')!
    const frames = [178, 181, 179, 183, 180, 176, 182, 179, 184, 177]
    const times = Array.from({ length: 4 }, () => frames)
      .flat()
      .map((frame) => pausedSeekTime(mediaTimeOf(frame, 30), CLIP_SECONDS, 30))
    const probe = await app!.browser.execute(probeSeeksAcrossEnd, file.path, times)
    expect(probe.failure).toBeNull()
    expect(probe.stuck).toEqual([])
  })

  it('decodes PNG, JPEG and WebP images', async () => {
    for (const file of files.filter((f) => f.kind === 'image')) {
      const probe = await app!.browser.execute(probeImage, file.path)
      expect(probe, file.name).toEqual({ failure: null, width: file.width, height: file.height })
    }
  })

  it('draws a Lottie animation loaded from its asset address', async () => {
    const lottie = await readFile(join(repoRoot, 'node_modules/lottie-web/build/player/lottie_light.min.js'), 'utf8')
    const file = files.find((f) => f.kind === 'lottie')!
    // lottie-web is bundled inside the app's scripts, so the test brings its own copy of the player.
    const drawn = await app!.browser.execute(
      `${lottie};
      const done = arguments[arguments.length - 1];
      return (async () => {
        const data = await (await fetch(window.__VELLORAND__.assetBase + encodeURIComponent(arguments[0]))).json();
        const box = document.createElement('div');
        box.style.cssText = 'position:fixed;left:0;top:0;width:300px;height:300px';
        document.body.appendChild(box);
        const item = lottie.loadAnimation({ container: box, renderer: 'svg', loop: false, autoplay: false, animationData: data });
        item.goToAndStop(Math.floor(item.totalFrames / 2), true);
        const shapes = [...box.querySelectorAll('path')].filter((p) => p.getBBox().width > 0).length;
        const result = { frames: item.totalFrames, shapes };
        item.destroy(); box.remove();
        return result;
      })();`,
      file.path,
    )
    expect((drawn as { frames: number }).frames).toBeGreaterThan(0)
    expect((drawn as { shapes: number }).shapes).toBeGreaterThan(0)
  })

  it("plays and seeks a recording made by the app's recorder", async () => {
    const { browser } = app!
    const displays = await browser.execute(callHost, 'screen_record_list_displays', {})
    expect(displays.ok, JSON.stringify(displays.value)).toBe(true)
    const [display] = displays.value as { id: number }[]
    const started = await browser.execute(callHost, 'screen_record_start', { displayId: display.id, fps: 30, scaleFactor: 1 })
    expect(started.ok, JSON.stringify(started.value)).toBe(true)
    await browser.execute(() => new Promise((done) => setTimeout(done, 1500)))
    const stopped = await browser.execute(callHost, 'screen_record_stop', {})
    expect(stopped.ok, JSON.stringify(stopped.value)).toBe(true)
    const recording = join(assets, 'recording.mp4')
    await copyFile((stopped.value as { outputPath: string }).outputPath, recording)
    const probe = await browser.execute(probePlayback, 'video', recording)
    expectPlayed(probe, 'recording')
    expect(probe.width).toBeGreaterThan(0)
  })

  it('refuses requests without the token, with a wrong one, from another origin, and for files outside the projects', async () => {
    const base = await app!.browser.execute(() => (window as unknown as { __VELLORAND__: { assetBase: string } }).__VELLORAND__.assetBase)
    const match = base.match(/^(http:\/\/127\.0\.0\.1:\d+\/)([0-9a-f]{64})\/$/)
    expect(match, base).not.toBeNull()
    const [, server, token] = match!
    const png = encodeURIComponent(files.find((f) => f.name === 'PNG')!.path)
    const wrong = token.replace(/^./, (c) => (c === 'a' ? 'b' : 'a'))
    const outside = encodeURIComponent(join(folders.appData, '..', appIdentifier, 'projects', '..', 'secret.png'))
    const cases: [string, Record<string, string>, number][] = [
      [`${server}${token}/${png}`, {}, 200],
      [`${server}${token}/${png}`, { Origin: 'vellorand://localhost' }, 200],
      [`${server}${png}`, {}, 403],
      [`${server}${wrong}/${png}`, {}, 403],
      [`${server}${token}/${png}`, { Origin: 'http://127.0.0.1:1' }, 403],
      [`${server}${token}/${png}`, { Referer: 'http://example.test/' }, 403],
      [`${server}${token}/${outside}`, {}, 403],
    ]
    for (const [address, headers, status] of cases) {
      const answer = await fetch(address, { headers })
      expect(answer.status, `${address} ${JSON.stringify(headers)}`).toBe(status)
    }
  })
})
