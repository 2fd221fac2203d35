// The built-in Lottie files: header figures per id and a structure lottie-web can play.
import { readFileSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import { describe, expect, it } from 'vitest'
import { LOTTIES } from './lottie/animations.mjs'

const dir = join(import.meta.dirname, '..', '..', 'public', 'lottie')

// id: [width, height, frame rate, frames]
const TABLE = {
  'ai-loading-model': [468, 468, 30, 200],
  arrow: [150, 84, 30, 40],
  'arrow-right-hand-drawn': [1920, 1080, 30, 60],
  'blue-loading': [720, 720, 60, 60],
  bookoraa: [512, 512, 60, 393],
  confetti: [1920, 1080, 25, 126],
  'confetti-emoji': [1024, 1024, 60, 92],
  fire: [500, 690, 24, 26],
  'hand-wave': [1080, 1080, 25, 250],
  'heart-emoji': [148, 148, 25, 22],
  lmao: [512, 512, 60, 179],
  'loading-40-paperplane': [800, 600, 50, 147],
  money: [512, 512, 60, 180],
  success: [512, 512, 29.97, 45],
  trophy: [500, 500, 30, 71],
  welcome: [428, 123, 60, 493],
}

const load = (id) => JSON.parse(readFileSync(join(dir, `${id}.json`), 'utf8'))

/** Every animated property ({a: 1, k: [...]}) found anywhere under `node`. */
function animated(node, out = []) {
  if (Array.isArray(node)) node.forEach((n) => animated(n, out))
  else if (node && typeof node === 'object') {
    if (node.a === 1 && Array.isArray(node.k)) out.push(node)
    Object.values(node).forEach((v) => animated(v, out))
  }
  return out
}

describe('Lottie animations', () => {
  it('ships exactly the sixteen library ids', () => {
    expect(readdirSync(dir).sort()).toEqual(Object.keys(TABLE).map((id) => `${id}.json`).sort())
  })

  it.each(Object.entries(TABLE))('%s has its canvas, rate and length', (id, [w, h, fr, op]) => {
    const data = load(id)
    expect(data).toMatchObject({ w, h, fr, ip: 0, op })
    expect(data).toEqual(JSON.parse(JSON.stringify(LOTTIES[id]()))) // the committed file is what the generator makes
  })

  it.each(Object.keys(TABLE))('%s is built from shape layers with well-formed keyframes', (id) => {
    const data = load(id)
    expect(typeof data.v).toBe('string')
    expect(data.layers.length).toBeGreaterThan(0)
    const inds = data.layers.map((l) => l.ind)
    expect(new Set(inds).size).toBe(inds.length)
    for (const l of data.layers) {
      expect(l).toMatchObject({ ty: 4, ddd: 0, st: 0 })
      expect(l.ip).toBeLessThan(l.op)
      for (const key of ['o', 'r', 'p', 'a', 's']) expect(l.ks).toHaveProperty(key)
      expect(l.shapes.length).toBeGreaterThan(0)
    }
    const props = animated(data.layers)
    expect(props.length).toBeGreaterThan(0) // it moves
    for (const p of props) {
      const times = p.k.map((k) => k.t)
      expect(times).toEqual([...times].sort((a, b) => a - b))
      p.k.forEach((k, i) => {
        expect(Array.isArray(k.s)).toBe(true)
        // every key but the last says how it eases into the next one
        if (i < p.k.length - 1 && !k.h) expect(k.o && k.i).toBeTruthy()
      })
    }
  })
})
