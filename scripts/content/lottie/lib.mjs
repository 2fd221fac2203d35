// Small builders for Lottie shape animations (the subset lottie-web plays with its SVG and canvas renderers).

const EASE = { o: { x: [0.42], y: [0] }, i: { x: [0.58], y: [1] } }
export const ease = {
  inOut: EASE,
  linear: { o: { x: [0], y: [0] }, i: { x: [1], y: [1] } },
  out: { o: { x: [0.2], y: [0.6] }, i: { x: [0.3], y: [1] } },
  in: { o: { x: [0.6], y: [0] }, i: { x: [0.8], y: [0.4] } },
  back: { o: { x: [0.3], y: [0] }, i: { x: [0.2], y: [1.4] } },
  hold: null,
}

const arr = (v) => (Array.isArray(v) ? v : [v])

/** A constant property. */
export const K = (v) => ({ a: 0, k: v })

/** An animated property from [frame, value, easing?] triples; the easing applies towards the next key. */
export function A(keys, defaultEase = ease.inOut) {
  const k = keys.map(([t, v, e], idx) => {
    const key = { t: round(t), s: arr(v) }
    if (idx < keys.length - 1) {
      const eh = e === undefined ? defaultEase : e
      if (eh === null) key.h = 1
      else Object.assign(key, { o: eh.o, i: eh.i })
    }
    return key
  })
  return { a: 1, k }
}

/** An animated path: keys of [frame, shape, easing?] where shape comes from path helpers. */
export function AP(keys, defaultEase = ease.inOut) {
  return {
    a: 1,
    k: keys.map(([t, shape, e], idx) => {
      const key = { t: round(t), s: [shape] }
      if (idx < keys.length - 1) Object.assign(key, e || defaultEase)
      return key
    }),
  }
}

const round = (v) => Math.round(v * 1000) / 1000 + 0 // "+ 0" turns -0 into 0

/** A value that may be a constant or already a property. */
const P = (v) => (v && typeof v === 'object' && 'a' in v ? v : K(v))

export function rgb(hex, alpha = 1) {
  const h = hex.replace('#', '')
  return [0, 2, 4].map((i) => round(parseInt(h.slice(i, i + 2), 16) / 255)).concat(alpha)
}

export function tr({ p = [0, 0], a = [0, 0], s = [100, 100], r = 0, o = 100 } = {}) {
  return { ty: 'tr', p: P(p), a: P(a), s: P(s), r: P(r), o: P(o), sk: K(0), sa: K(0), nm: 'Transform' }
}

export function group(items, transform = {}, nm = 'Group') {
  return { ty: 'gr', nm, np: items.length, it: [...items, tr(transform)] }
}

export const ellipse = (size, p = [0, 0]) => ({ ty: 'el', d: 1, p: P(p), s: P(size), nm: 'Ellipse' })
export const rect = (size, p = [0, 0], r = 0) => ({ ty: 'rc', d: 1, p: P(p), s: P(size), r: P(r), nm: 'Rect' })
export const star = ({ p = [0, 0], points = 5, or = 20, ir = 9, r = 0, os = 0, is = 0 } = {}) => ({
  ty: 'sr', sy: 1, d: 1, pt: P(points), p: P(p), r: P(r), or: P(or), ir: P(ir), os: P(os), is: P(is), nm: 'Star',
})
export const fill = (color, o = 100) => ({ ty: 'fl', c: P(typeof color === 'string' ? rgb(color) : color), o: P(o), r: 1, nm: 'Fill' })
export const stroke = (color, w, { o = 100, lc = 2, lj = 2, dash } = {}) => {
  const s = { ty: 'st', c: P(typeof color === 'string' ? rgb(color) : color), o: P(o), w: P(w), lc, lj, ml: 4, nm: 'Stroke' }
  if (dash) s.d = [{ n: 'd', nm: 'dash', v: K(dash[0]) }, { n: 'g', nm: 'gap', v: K(dash[1]) }, { n: 'o', nm: 'offset', v: P(dash[2] ?? 0) }]
  return s
}
export const trim = (s, e, o = 0) => ({ ty: 'tm', s: P(s), e: P(e), o: P(o), m: 1, nm: 'Trim' })
export const path = (shape) => ({ ty: 'sh', d: 1, ks: shape && 'a' in shape ? shape : K(shape), nm: 'Path' })

/** A straight-edged shape from points. */
export function poly(points, closed = true) {
  return { c: closed, v: points.map((p) => p.map(round)), i: points.map(() => [0, 0]), o: points.map(() => [0, 0]) }
}

/** A smooth curve through the points (Catmull-Rom turned into Bezier tangents). */
export function smooth(points, closed = false, tension = 1) {
  const n = points.length
  const at = (i) => (closed ? points[(i + n) % n] : points[Math.max(0, Math.min(n - 1, i))])
  const v = [], ii = [], oo = []
  for (let i = 0; i < n; i++) {
    const p0 = at(i - 1), p2 = at(i + 1)
    const tx = ((p2[0] - p0[0]) / 6) * tension, ty = ((p2[1] - p0[1]) / 6) * tension
    const endpoint = !closed && (i === 0 || i === n - 1)
    v.push(points[i].map(round))
    ii.push(endpoint && i === 0 ? [0, 0] : [round(-tx), round(-ty)])
    oo.push(endpoint && i === n - 1 ? [0, 0] : [round(tx), round(ty)])
  }
  return { c: closed, v, i: ii, o: oo }
}

/** Bezier circle (for shapes that must morph between paths with the same vertex count). */
export function blob(cx, cy, radii, offset = 0) {
  const n = radii.length
  const pts = radii.map((r, k) => {
    const a = offset + (k / n) * Math.PI * 2
    return [cx + Math.cos(a) * r, cy + Math.sin(a) * r]
  })
  return smooth(pts, true)
}

export function layer({ nm, ind, shapes, ks = {}, ip = 0, op, parent, w, h }) {
  const t = {
    o: P(ks.o ?? 100),
    r: P(ks.r ?? 0),
    p: P(ks.p ?? [w / 2, h / 2, 0]),
    a: P(ks.a ?? [0, 0, 0]),
    s: P(ks.s ?? [100, 100, 100]),
  }
  const l = { ddd: 0, ind, ty: 4, nm, sr: 1, ks: t, ao: 0, shapes, ip, op, st: 0, bm: 0 }
  if (parent) l.parent = parent
  return l
}

/** A whole animation: layers are given top-most first, as Lottie draws them. */
export function animation({ nm, w, h, fr, op, layers }) {
  let ind = 1
  const built = layers.map((l) => layer({ op, w, h, ...l, ind: l.ind ?? ind++ }))
  return { v: '5.7.4', fr, ip: 0, op, w, h, nm, ddd: 0, assets: [], layers: built, markers: [] }
}

/** Deterministic pseudo-random numbers (mulberry32). */
export function random(seed) {
  let a = seed >>> 0
  return () => {
    a = (a + 0x6d2b79f5) >>> 0
    let t = a
    t = Math.imul(t ^ (t >>> 15), t | 1)
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
}
