'use strict'
// What ffmpeg is asked to do: the sound mix of a project's audio and video layers, and the encoder's
// command line. Plain functions of the project, so they are tested without running anything.

const nonNegative = (v) => (typeof v === 'number' && Number.isFinite(v) ? Math.max(0, v) : 0)
const seconds = (frames, fps) => (nonNegative(frames) / fps).toFixed(6)

/** Media files on disk of each asset URL that is served from the bundle folder. */
function assetFile(bundleDir, url) {
  if (typeof url !== 'string' || !url.startsWith('/')) return null
  return require('node:path').join(bundleDir, decodeURIComponent(url))
}

/**
 * The layers that make sound: audio layers and video layers (screen recordings are silent), each with
 * where it starts, what part of its media plays, its gain and fades. `hasAudio(file)` tells whether a
 * file has a sound stream at all.
 */
function soundSources(project, assetUrls, bundleDir, hasAudio) {
  const fps = project.fps
  const sources = []
  for (const layer of project.layers ?? []) {
    if (layer.hidden || (layer.type !== 'audio' && layer.type !== 'video')) continue
    const file = assetFile(bundleDir, assetUrls?.[layer.assetId])
    if (!file || !hasAudio(file)) continue
    const duration = Math.max(0, Math.min(layer.durationInFrames, project.durationInFrames - layer.startFrame))
    if (duration <= 0) continue
    const audio = layer.type === 'audio'
    sources.push({
      file,
      loop: audio && layer.loop === true,
      startSec: seconds(Math.max(0, layer.startFrame), fps),
      // A layer that starts before frame 0 plays from further into its media.
      trimSec: seconds(nonNegative(layer.trimStartFrame) + Math.max(0, -layer.startFrame), fps),
      durationSec: seconds(duration, fps),
      volume: audio ? nonNegative(layer.volume) : 1,
      fadeInSec: audio ? seconds(Math.min(layer.fadeInFrames ?? 0, duration), fps) : '0.000000',
      fadeOutSec: audio ? seconds(Math.min(layer.fadeOutFrames ?? 0, duration), fps) : '0.000000',
    })
  }
  return sources
}

/** Input arguments and the filter graph that mixes `sources` into "[mix]", `totalSec` long. */
function mixGraph(sources, firstInput, totalSec) {
  const inputs = []
  const chains = []
  sources.forEach((s, i) => {
    if (s.loop) inputs.push('-stream_loop', '-1')
    inputs.push('-i', s.file)
    const steps = [
      `atrim=start=${s.trimSec}:duration=${s.durationSec}`,
      'asetpts=PTS-STARTPTS',
      'aformat=sample_rates=48000:channel_layouts=stereo',
      `volume=${s.volume}`,
    ]
    if (Number(s.fadeInSec) > 0) steps.push(`afade=t=in:st=0:d=${s.fadeInSec}`)
    if (Number(s.fadeOutSec) > 0) {
      steps.push(`afade=t=out:st=${(Number(s.durationSec) - Number(s.fadeOutSec)).toFixed(6)}:d=${s.fadeOutSec}`)
    }
    const delayMs = Math.round(Number(s.startSec) * 1000)
    if (delayMs > 0) steps.push(`adelay=${delayMs}:all=1`)
    chains.push(`[${firstInput + i}:a]${steps.join(',')}[s${i}]`)
  })
  const labels = sources.map((_, i) => `[s${i}]`).join('')
  chains.push(`${labels}amix=inputs=${sources.length}:normalize=0:duration=longest,apad,atrim=duration=${totalSec}[mix]`)
  return { inputs, filter: chains.join(';') }
}

/**
 * The ffmpeg command line that turns the frames on standard input (JPEG or PNG images) into the
 * output file at exactly width × height.
 */
function encoderArgs({ codec, fps, width, height, crf, output, imageCodec, sources, totalSec }) {
  const args = ['-hide_banner', '-loglevel', 'error', '-y', '-f', 'image2pipe', '-framerate', String(fps), '-c:v', imageCodec, '-i', 'pipe:0']
  const size = `scale=${width}:${height}:flags=bicubic`
  if (codec === 'gif') {
    args.push('-filter_complex', `[0:v]${size},split[a][b];[a]palettegen=stats_mode=diff[p];[b][p]paletteuse=dither=bayer:bayer_scale=3[v]`)
    args.push('-map', '[v]', '-loop', '0', '-f', 'gif', output)
    return args
  }
  let filter = `[0:v]${size},format=yuv420p[v]`
  const mixed = sources && sources.length > 0
  if (mixed) {
    const graph = mixGraph(sources, 1, totalSec)
    args.push(...graph.inputs)
    filter += ';' + graph.filter
  }
  args.push('-filter_complex', filter, '-map', '[v]')
  if (mixed) args.push('-map', '[mix]', '-c:a', 'aac', '-b:a', '192k')
  args.push('-c:v', 'libx264', '-preset', 'fast', '-crf', String(crf), '-pix_fmt', 'yuv420p', '-r', String(fps))
  args.push('-movflags', '+faststart', '-f', 'mp4', output)
  return args
}

/** The even output size for a project size and scale: what the export dialog shows. */
function evenSize(width, height, scale) {
  const even = (v) => Math.max(2, 2 * Math.round((v * scale) / 2))
  return { width: even(width), height: even(height) }
}

module.exports = { soundSources, mixGraph, encoderArgs, evenSize, assetFile }

