import { describe, expect, it } from 'vitest'
import { strToU8, zipSync } from 'fflate'
import { parseOnceTips } from './onceTips'
import { importLottieFile, LOTTIE_NOT_ANIMATION, LOTTIE_UNREADABLE, lottieLayerName } from './readLottieFile'

const anim = (nm: string) => JSON.stringify({ nm, layers: [] })
const archive = (entries: Record<string, string | Uint8Array>) =>
  new File([zipSync(Object.fromEntries(Object.entries(entries).map(([k, v]) => [k, typeof v === 'string' ? strToU8(v) : v])))], 'pack.lottie')

describe('importLottieFile', () => {
  it.each<[string, File, { name?: string; nm?: string; message?: string }]>([
    ['manifest names the animation', archive({ 'manifest.json': '{"animations":[{"id":"main"}]}', 'animations/other.json': anim('other'), 'animations/main.json': anim('main') }), { nm: 'main' }],
    ['older a/ folder', archive({ 'manifest.json': '{"animations":[{"id":"x"}]}', 'a/x.json': anim('x') }), { nm: 'x' }],
    ['bare data.json', archive({ 'data.json': anim('data') }), { nm: 'data', name: 'pack' }],
    ['broken manifest falls through', archive({ 'manifest.json': '{', 'junk.json': '{', 'anim.JSON': anim('found') }), { nm: 'found' }],
    ['images only', archive({ 'images/a.png': new Uint8Array([1, 2, 3]) }), { message: LOTTIE_UNREADABLE }],
    ['not a zip', new File(['hello'], 'x.lottie'), { message: LOTTIE_UNREADABLE }],
    ['JSON without layers', new File(['{"v":"5"}'], 'a.json'), { message: LOTTIE_NOT_ANIMATION }],
    ['bad JSON', new File(['{'], 'a.json'), { message: LOTTIE_UNREADABLE }],
    ['name ending .LOTTIE.json is JSON', new File([anim('j')], 'Intro.LOTTIE.json'), { nm: 'j', name: 'Intro.LOTTIE' }],
  ])('%s', async (_, file, expected) => {
    const result = await importLottieFile(file)
    if (expected.message) return expect(result).toEqual({ ok: false, message: expected.message })
    if (!result.ok) throw new Error(result.message)
    expect((result.animationData as { nm: string }).nm).toBe(expected.nm)
    if (expected.name) expect(result.name).toBe(expected.name)
  })

  it.each([
    ['Wave.Lottie', 'Wave'],
    ['.json', 'Lottie'],
    ['a.json.txt', 'a.json.txt'],
  ])('names %s as %s', (file, name) => expect(lottieLayerName(file)).toBe(name))
})

it.each([
  [null, {}],
  ['not json', {}],
  ['[1]', {}],
  ['"x"', {}],
  ['{"add-menu-first":true}', { 'add-menu-first': true }],
])('once-tips text %s', (text, map) => expect(parseOnceTips(text)).toEqual(map))

