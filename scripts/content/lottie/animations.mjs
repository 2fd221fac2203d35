// The built-in Lottie animations, each drawn from shapes and keyframes.
import {
  A, AP, animation, blob, ease, ellipse, fill, group, path, poly, random, rect, rgb, smooth, star, stroke, trim,
} from './lib.mjs'

const TAU = Math.PI * 2

/** Position keys along a parametric curve, sampled every `step` frames, played linearly. */
function along(fn, from, to, step) {
  const keys = []
  for (let t = from; t < to; t += step) keys.push([t, fn((t - from) / (to - from)), ease.linear])
  keys.push([to, fn(1)])
  return A(keys)
}

function aiLoadingModel() {
  const w = 468, h = 468, op = 200
  const c = [w / 2, h / 2, 0]
  const layers = []
  // three orbits of nodes turning at different speeds
  const orbits = [
    { r: 70, n: 5, size: 16, color: '#7c5cff', turns: 2 },
    { r: 125, n: 8, size: 13, color: '#38bdf8', turns: -1 },
    { r: 180, n: 12, size: 10, color: '#a78bfa', turns: 1 },
  ]
  orbits.forEach((o, k) => {
    const nodes = []
    for (let i = 0; i < o.n; i++) {
      const a = (i / o.n) * TAU
      const p = [Math.cos(a) * o.r, Math.sin(a) * o.r]
      const pulse = A([[0, [100, 100]], [25 + i * 6, [160, 160]], [50 + i * 6, [100, 100]], [op, [100, 100]]])
      nodes.push(group([ellipse([o.size, o.size]), fill(o.color)], { p, s: pulse }, `node ${i}`))
    }
    layers.push({
      nm: `orbit ${k}`,
      shapes: [...nodes, group([ellipse([o.r * 2, o.r * 2]), stroke(o.color, 2, { o: 35, dash: [6, 10] })])],
      ks: { p: c, r: A([[0, 0, ease.linear], [op, 360 * o.turns]]) },
    })
  })
  // the core: a rounded chip that breathes, with a scanning arc
  const breathe = A([[0, [100, 100, 100]], [50, [112, 112, 100]], [100, [100, 100, 100]], [150, [112, 112, 100]], [op - 1, [100, 100, 100]]])
  layers.unshift({
    nm: 'scan',
    shapes: [group([ellipse([92, 92]), stroke('#ffffff', 6, { lc: 2 }), trim(A([[0, 0], [100, 60], [op, 0]]), A([[0, 25], [100, 95], [op, 25]]), A([[0, 0, ease.linear], [op, 720]]))])],
    ks: { p: c },
  })
  layers.push({
    nm: 'core',
    shapes: [
      group([rect([40, 40], [0, 0], 8), fill('#ffffff')], { r: 45 }),
      group([rect([64, 64], [0, 0], 16), fill('#5b3df5')]),
      group([ellipse([150, 150]), fill('#7c5cff', 18)]),
    ],
    ks: { p: c, s: breathe },
  })
  return animation({ nm: 'ai-loading-model', w, h, fr: 30, op, layers })
}

function arrow() {
  const w = 150, h = 84, op = 40
  const shape = poly([[8, 34], [92, 34], [92, 14], [142, 42], [92, 70], [92, 50], [8, 50]])
  const nudge = A([[0, [0, 0, 0]], [12, [14, 0, 0], ease.back], [24, [-6, 0, 0], ease.linear], [op, [0, 0, 0]]])
  return animation({
    nm: 'arrow', w, h, fr: 30, op,
    layers: [
      { nm: 'arrow', shapes: [group([path(shape), fill('#ffb020'), stroke('#1f2937', 3, { lj: 2 })])], ks: { p: nudge, a: [0, 0, 0] } },
      { nm: 'trail', shapes: [group([rect([30, 6], [0, 0], 3), fill('#ffb020')])], ks: { p: A([[0, [-20, 42, 0]], [12, [20, 42, 0]], [22, [-20, 42, 0]], [op, [-20, 42, 0]]]), o: A([[0, 0], [8, 80], [20, 0], [op, 0]]) } },
    ],
  })
}

function arrowRightHandDrawn() {
  const w = 1920, h = 1080, op = 60
  const body = smooth([[330, 700], [560, 560], [820, 520], [1080, 590], [1330, 560], [1580, 430]])
  const head = smooth([[1420, 360], [1500, 400], [1585, 428], [1560, 520], [1540, 600]])
  const ink = '#f8fafc'
  const bodyTrim = trim(0, A([[0, 0, ease.out], [30, 100], [op, 100]]))
  const headTrim = trim(0, A([[0, 0], [28, 0, ease.out], [42, 100], [op, 100]]))
  return animation({
    nm: 'arrow-right-hand-drawn', w, h, fr: 30, op,
    layers: [
      {
        nm: 'arrow',
        shapes: [
          group([path(head), stroke(ink, 34, { lc: 2, lj: 2 }), headTrim], {}, 'head'),
          group([path(body), stroke(ink, 34, { lc: 2, lj: 2 }), bodyTrim], {}, 'body'),
        ],
        ks: { p: A([[0, [0, 0, 0]], [42, [0, 0, 0]], [51, [24, 0, 0]], [op, [0, 0, 0]]]), a: [0, 0, 0] },
      },
    ],
  })
}

function blueLoading() {
  const w = 720, h = 720, op = 60
  return animation({
    nm: 'blue-loading', w, h, fr: 60, op,
    layers: [
      {
        nm: 'arc',
        shapes: [group([
          ellipse([360, 360]), stroke('#2f7bff', 44, { lc: 2 }),
          trim(A([[0, 0], [30, 8], [op, 75]]), A([[0, 12], [30, 78], [op, 87]]), 0),
        ])],
        ks: { p: [w / 2, h / 2, 0], r: A([[0, 0, ease.linear], [op, 360]]) },
      },
      {
        nm: 'dot',
        shapes: [group([ellipse([40, 40], [0, -180]), fill('#9cc2ff')])],
        ks: { p: [w / 2, h / 2, 0], r: A([[0, 0], [op, -360]]), o: A([[0, 40], [30, 100], [op, 40]]) },
      },
      { nm: 'track', shapes: [group([ellipse([360, 360]), stroke('#2f7bff', 44, { o: 18 })])], ks: { p: [w / 2, h / 2, 0] } },
    ],
  })
}

function bookoraa() {
  const w = 512, h = 512, op = 393
  const spine = [256, 330, 0]
  const pageL = poly([[0, 0], [-170, -14], [-170, -214], [0, -200]])
  const pageR = poly([[0, 0], [170, -14], [170, -214], [0, -200]])
  const lines = (side) => {
    const out = []
    for (let i = 0; i < 6; i++) {
      const y = -170 + i * 26
      out.push(group([path(poly([[side * 24, y], [side * (140 - (i % 3) * 22), y - 12]], false)), stroke('#c9b8a6', 6, { lc: 2 })]))
    }
    return out
  }
  const flips = []
  const perFlip = 80
  for (let f = 0; f < 4; f++) {
    const t0 = 30 + f * perFlip
    // the page turns from right to left around the spine: its width passes through zero
    flips.push({
      nm: `flip ${f}`,
      ip: t0, op: t0 + 50,
      shapes: [group([path(pageR), fill(f % 2 ? '#fff7ea' : '#fffdf7'), stroke('#8a6a52', 4)])],
      ks: { p: spine, s: A([[t0, [100, 100, 100], ease.in], [t0 + 25, [0, 106, 100], ease.out], [t0 + 50, [-100, 100, 100]]]) },
    })
  }
  const sparkles = []
  const rnd = random(11)
  for (let i = 0; i < 6; i++) {
    const t0 = 40 + i * 55
    const x = 120 + rnd() * 270, y = 60 + rnd() * 90
    sparkles.push({
      nm: `sparkle ${i}`,
      shapes: [group([star({ points: 4, or: 14, ir: 4 }), fill(i % 2 ? '#ffd166' : '#8ecae6')])],
      ks: { p: A([[t0, [x, y + 20, 0]], [t0 + 40, [x, y - 20, 0]]]), s: A([[0, [0, 0, 100]], [t0, [0, 0, 100]], [t0 + 20, [100, 100, 100]], [t0 + 40, [0, 0, 100]], [op, [0, 0, 100]]]), r: A([[t0, 0], [t0 + 40, 90]]) },
    })
  }
  return animation({
    nm: 'bookoraa', w, h, fr: 60, op,
    layers: [
      ...sparkles,
      ...flips,
      {
        nm: 'book',
        shapes: [
          group([...lines(1), path(pageR), fill('#fffdf7'), stroke('#8a6a52', 4)], {}, 'right page'),
          group([...lines(-1), path(pageL), fill('#fffdf7'), stroke('#8a6a52', 4)], {}, 'left page'),
          group([path(poly([[0, 16], [-186, 0], [-186, -206], [0, -190], [186, -206], [186, 0]])), fill('#e76f51'), stroke('#8a3b26', 4)], {}, 'cover'),
        ],
        ks: { p: spine, s: A([[0, [90, 90, 100], ease.back], [24, [100, 100, 100]], [op - 30, [100, 100, 100]], [op, [96, 96, 100]]]) },
      },
      { nm: 'shadow', shapes: [group([ellipse([400, 40]), fill('#000000', 18)])], ks: { p: [256, 360, 0] } },
    ],
  })
}

const CONFETTI = ['#ff4d6d', '#ffd166', '#06d6a0', '#4cc9f0', '#9b5de5', '#f15bb5', '#fee440']

function confettiPieces({ n, origin, spread, up, speed, gravity, start, end, size, seed, fromAngle = -Math.PI / 2 }) {
  const rnd = random(seed)
  const pieces = []
  for (let i = 0; i < n; i++) {
    const a = fromAngle + (rnd() - 0.5) * spread
    const v = speed * (0.45 + rnd() * 0.55)
    const t0 = start + Math.floor(rnd() * 4)
    const life = end - t0
    const keys = []
    for (let s = 0; s <= 6; s++) {
      const f = s / 6
      const tt = f * life
      const x = origin[0] + Math.cos(a) * v * tt + Math.sin(i + f * 6) * 10
      const y = origin[1] + Math.sin(a) * v * tt * up + 0.5 * gravity * tt * tt
      keys.push([t0 + tt, [x, y, 0], ease.linear])
    }
    const shapeKind = i % 3
    const sz = size * (0.6 + rnd() * 0.6)
    const shape = shapeKind === 0 ? rect([sz, sz * 0.5], [0, 0], 1) : shapeKind === 1 ? ellipse([sz * 0.6, sz * 0.6]) : rect([sz * 0.3, sz * 1.1], [0, 0], sz * 0.15)
    const spin = (rnd() - 0.5) * 1400
    pieces.push({
      nm: `piece ${i}`,
      ip: t0, op: end,
      shapes: [group([shape, fill(CONFETTI[i % CONFETTI.length])])],
      ks: {
        p: A(keys),
        r: A([[t0, 0, ease.linear], [end, spin]]),
        // a flat piece tumbling: its width swings through zero
        s: A([[t0, [100, 100, 100], ease.linear], [t0 + life * 0.25, [20, 100, 100], ease.linear], [t0 + life * 0.5, [100, 100, 100], ease.linear], [t0 + life * 0.75, [20, 100, 100], ease.linear], [end, [100, 100, 100]]]),
        o: A([[t0, 100], [end - 12, 100], [end, 0]]),
      },
    })
  }
  return pieces
}

function confetti() {
  const w = 1920, h = 1080, op = 126
  const left = confettiPieces({ n: 55, origin: [160, 1080], spread: 0.8, up: 1, speed: 38, gravity: 0.55, start: 0, end: op, size: 34, seed: 3, fromAngle: -Math.PI / 3 })
  const right = confettiPieces({ n: 55, origin: [1760, 1080], spread: 0.8, up: 1, speed: 38, gravity: 0.55, start: 4, end: op, size: 34, seed: 5, fromAngle: -Math.PI * 2 / 3 })
  const centre = confettiPieces({ n: 40, origin: [960, 540], spread: TAU, up: 1, speed: 22, gravity: 0.35, start: 10, end: op, size: 28, seed: 9 })
  return animation({ nm: 'confetti', w, h, fr: 25, op, layers: [...centre, ...left, ...right] })
}

function confettiEmoji() {
  const w = 1024, h = 1024, op = 92
  const cone = poly([[-70, -40], [70, -40], [0, 260]])
  const pieces = confettiPieces({ n: 45, origin: [430, 560], spread: 1.3, up: 1, speed: 22, gravity: 0.5, start: 12, end: op, size: 40, seed: 21, fromAngle: -Math.PI / 4 - 0.2 })
  const streamers = [0, 1, 2].map((k) => {
    const a = -Math.PI / 4 - 0.4 + k * 0.35
    const pts = []
    for (let s = 0; s <= 6; s++) pts.push([Math.cos(a) * s * 70 + Math.sin(s * 1.6) * 26, Math.sin(a) * s * 70 + Math.cos(s * 1.6) * 26])
    return {
      nm: `streamer ${k}`,
      ip: 10, op,
      shapes: [group([path(smooth(pts)), stroke(CONFETTI[k * 2], 16, { lc: 2 }), trim(A([[12, 0], [40, 0], [70, 100]]), A([[10, 0, ease.out], [34, 100], [op, 100]]))])],
      ks: { p: [430, 560, 0] },
    }
  })
  return animation({
    nm: 'confetti-emoji', w, h, fr: 60, op,
    layers: [
      ...pieces,
      ...streamers,
      {
        nm: 'popper',
        shapes: [
          group([rect([140, 26], [0, -40], 13), fill('#ffd166')]),
          group([path(poly([[-48, 30], [48, 30], [36, 90], [-36, 90]])), fill('#f15bb5', 90)]),
          group([path(poly([[-30, 130], [30, 130], [18, 190], [-18, 190]])), fill('#4cc9f0', 90)]),
          group([path(cone), fill('#9b5de5')]),
        ],
        ks: {
          p: [360, 640, 0], a: [0, 60, 0],
          r: A([[0, 225], [8, 215, ease.out], [14, 232], [22, 222], [32, 225], [op, 225]]),
          s: A([[0, [100, 100, 100]], [8, [92, 108, 100], ease.back], [16, [100, 100, 100]], [op, [100, 100, 100]]]),
        },
      },
    ],
  })
}

function fire() {
  const w = 500, h = 690, op = 26
  // flame outlines: a teardrop whose tip sways; same vertex count in every key so lottie can morph
  const flame = (cx, base, wd, ht, sway) =>
    smooth([[cx, base], [cx + wd * 0.55, base - ht * 0.1], [cx + wd * 0.5, base - ht * 0.42], [cx + wd * 0.2 + sway * 0.5, base - ht * 0.7], [cx + sway, base - ht], [cx - wd * 0.25 + sway * 0.4, base - ht * 0.66], [cx - wd * 0.5, base - ht * 0.38], [cx - wd * 0.55, base - ht * 0.1]], true)
  const tongue = (wd, ht, color, phase) => {
    const sway = [0, 1, 2, 3].map((i) => Math.sin(phase + (i / 4) * TAU) * wd * 0.25)
    const keys = [0, 1, 2, 3].map((i) => [Math.round((i * op) / 4), flame(0, 0, wd * (1 + 0.05 * Math.cos(phase + i)), ht * (1 + 0.07 * Math.sin(phase + i * 1.7)), sway[i])])
    keys.push([op, keys[0][1]])
    return group([path(AP(keys)), fill(color)])
  }
  const embers = []
  const rnd = random(4)
  for (let i = 0; i < 6; i++) {
    const x = 250 + (rnd() - 0.5) * 140, t0 = Math.floor(rnd() * 12)
    embers.push({
      nm: `ember ${i}`,
      shapes: [group([ellipse([10, 10]), fill('#ffd166')])],
      ks: { p: A([[0, [x, 470, 0]], [t0, [x, 470, 0], ease.linear], [op, [x + (rnd() - 0.5) * 60, 120 + rnd() * 100, 0]]]), o: A([[0, 0], [t0, 0], [t0 + 3, 100], [op, 0]]) },
    })
  }
  return animation({
    nm: 'fire', w, h, fr: 24, op,
    layers: [
      ...embers,
      {
        nm: 'flame',
        shapes: [tongue(110, 190, '#fff3b0', 2.0), tongue(170, 300, '#ffb703', 1.0), tongue(240, 430, '#fb5607', 0)],
        ks: { p: [250, 640, 0] },
      },
      { nm: 'glow', shapes: [group([ellipse([380, 120]), fill('#fb5607', 25)])], ks: { p: [250, 640, 0], s: A([[0, [100, 100, 100]], [13, [110, 104, 100]], [op, [100, 100, 100]]]) } },
    ],
  })
}

function handWave() {
  const w = 1080, h = 1080, op = 250
  const skin = '#ffc83d', edge = '#e0a100'
  const finger = (x, len, wd, tilt) => group([rect([wd, len], [0, -len / 2], wd / 2), fill(skin), stroke(edge, 8)], { p: [x, -150], r: tilt })
  // swing about the wrist: waves of three swings, then a short rest, repeated
  const keys = []
  let t = 0
  while (t < op - 30) {
    for (const a of [-18, 16, -14, 14, -10]) { keys.push([t, a]); t += 8 }
    keys.push([t, 0]); t += 26
  }
  keys.push([op, 0])
  const hand = {
    nm: 'hand',
    shapes: [
      
      finger(-112, 230, 78, -6), finger(-36, 270, 80, -2), finger(40, 255, 80, 2), finger(110, 200, 72, 7),
      group([rect([300, 330], [0, 0], 120), fill(skin), stroke(edge, 8)], { p: [0, -20] }, 'palm'),
      group([rect([170, 140], [0, 0], 40), fill(skin), stroke(edge, 8)], { p: [0, 150] }, 'wrist'),
      group([rect([76, 210], [0, -105], 38), fill(skin), stroke(edge, 8)], { p: [-118, 70], r: -52 }, 'thumb'),
    ],
    ks: { p: [560, 780, 0], a: [0, 200, 0], r: A(keys) },
  }
  const lines = [-1, 1].map((side) => ({
    nm: `motion ${side}`,
    shapes: [0, 1].map((k) => group([path(smooth([[side * (260 + k * 50), -260 - k * 40], [side * (300 + k * 50), -180 - k * 30], [side * (300 + k * 50), -90 - k * 20]])), stroke('#94a3b8', 14, { lc: 2 })])),
    ks: { p: [560, 640, 0], o: A(keys.map(([f, a]) => [f, Math.abs(a) > 12 ? 90 : 0])) },
  }))
  return animation({ nm: 'hand-wave', w, h, fr: 25, op, layers: [hand, ...lines] })
}

function heartEmoji() {
  const w = 148, h = 148, op = 22
  const heart = { c: true, v: [[0, 42], [-52, -6], [-26, -44], [0, -22], [26, -44], [52, -6]], i: [[22, 20], [0, 0], [-22, 0], [-6, -10], [-12, 0], [0, -30]], o: [[-22, 20], [0, -30], [12, 0], [6, -10], [22, 0], [0, 0]] }
  // fix the tangents so the outline is smooth on both lobes
  heart.i = [[18, -22], [-2, 22], [-20, 0], [-4, -14], [-14, 0], [2, -22]]
  heart.o = [[-18, -22], [2, -22], [14, 0], [4, -14], [20, 0], [-2, 22]]
  heart.i[0] = [18, -22]; heart.o[0] = [-18, -22]
  const beat = A([[0, [100, 100, 100]], [4, [122, 122, 100], ease.out], [8, [96, 96, 100]], [12, [112, 112, 100]], [17, [100, 100, 100]], [op, [100, 100, 100]]])
  return animation({
    nm: 'heart-emoji', w, h, fr: 25, op,
    layers: [
      { nm: 'shine', shapes: [group([ellipse([16, 10]), fill('#ffffff', 70)], { r: -35 })], ks: { p: [52, 58, 0], s: beat } },
      { nm: 'heart', shapes: [group([path(heart), fill('#ff2d55'), stroke('#c1123a', 3)])], ks: { p: [74, 78, 0], s: beat } },
      { nm: 'pulse', shapes: [group([path(heart), stroke('#ff2d55', 3)])], ks: { p: [74, 78, 0], s: A([[0, [100, 100, 100]], [4, [100, 100, 100], ease.linear], [op, [140, 140, 100]]]), o: A([[0, 0], [4, 80, ease.linear], [op, 0]]) } },
    ],
  })
}

function lmao() {
  const w = 512, h = 512, op = 179
  const face = '#ffcc33'
  const rock = A([[0, -8], [15, 8], [30, -8], [45, 8], [60, -8], [75, 8], [90, -8], [105, 8], [120, -8], [135, 8], [150, -8], [165, 8], [op, -8]])
  const bounce = A([[0, [256, 266, 0]], [15, [256, 246, 0]], [30, [256, 266, 0]], [45, [256, 246, 0]], [60, [256, 266, 0]], [75, [256, 246, 0]], [90, [256, 266, 0]], [105, [256, 246, 0]], [120, [256, 266, 0]], [135, [256, 246, 0]], [150, [256, 266, 0]], [165, [256, 246, 0]], [op, [256, 266, 0]]])
  const eye = (side) => group([path(poly([[-30, -12], [0, 6], [-30, 24]], false)), stroke('#5c3b00', 14, { lc: 2, lj: 2 })], { p: [side * 60, -40], s: [side * -100, 100] })
  const mouth = { c: true, v: [[-95, 20], [95, 20], [0, 120]], i: [[0, 0], [0, 0], [70, 0]], o: [[0, 0], [0, 70], [-70, 0]] }
  mouth.i = [[-10, 70], [0, 0], [60, 0]]
  mouth.o = [[0, 0], [10, 70], [-60, 0]]
  const tear = (side, delay) => ({
    nm: `tear ${side} ${delay}`,
    shapes: [group([path(smooth([[0, -22], [14, 4], [0, 18], [-14, 4]], true)), fill('#4fc3f7'), stroke('#1e88e5', 3)])],
    ks: {
      p: A([[0, [256 + side * 120, 230, 0]], [delay, [256 + side * 120, 230, 0], ease.out], [delay + 40, [256 + side * 210, 330, 0], ease.in], [delay + 60, [256 + side * 230, 470, 0]], [op, [256 + side * 230, 470, 0]]]),
      o: A([[0, 0], [delay, 0], [delay + 5, 100], [delay + 50, 100], [delay + 60, 0], [op, 0]]),
      s: A([[0, [60, 60, 100]], [delay + 10, [100, 100, 100]], [op, [100, 100, 100]]]),
    },
  })
  return animation({
    nm: 'lmao', w, h, fr: 60, op,
    layers: [
      tear(-1, 10), tear(1, 20), tear(-1, 80), tear(1, 95),
      {
        nm: 'face',
        shapes: [
          eye(-1), eye(1),
          group([ellipse([120, 40], [0, 95]), fill('#ff6b81')], {}, 'tongue'),
          group([path(mouth), fill('#5c1f00')], { p: [0, 10] }, 'mouth'),
          group([ellipse([330, 330]), fill(face), stroke('#e0a100', 8)], {}, 'head'),
        ],
        ks: { p: bounce, r: rock },
      },
    ],
  })
}

function paperplane() {
  const w = 800, h = 600, op = 147
  const loop = (f) => {
    // a loop-the-loop: across the frame with one full circle in the middle
    const t = f * TAU
    return [400 + 260 * Math.sin(t) * 1.1, 300 - 120 * Math.sin(2 * t) * 0.9]
  }
  const heading = (f) => {
    const a = loop(f), b = loop(f + 0.002)
    return (Math.atan2(b[1] - a[1], b[0] - a[0]) * 180) / Math.PI
  }
  const rot = []
  let prev = heading(0)
  let acc = prev
  for (let t = 0; t <= op; t += 3) {
    const hd = heading(t / op)
    let d = hd - prev
    if (d > 180) d -= 360
    if (d < -180) d += 360
    acc += d
    prev = hd
    rot.push([t, acc, ease.linear])
  }
  if (rot[rot.length - 1][0] !== op) rot.push([op, acc + 0])
  const trail = []
  for (let s = 0; s <= 48; s++) trail.push(loop(s / 48))
  const plane = [
    group([path(poly([[-40, -26], [44, 0], [-12, 4]])), fill('#ffffff'), stroke('#1e3a8a', 4)]),
    group([path(poly([[-12, 4], [44, 0], [-30, 30]])), fill('#cbd5e1'), stroke('#1e3a8a', 4)]),
    group([path(poly([[-12, 4], [-6, 18], [44, 0]])), fill('#94a3b8'), stroke('#1e3a8a', 4)]),
  ]
  return animation({
    nm: 'loading-40-paperplane', w, h, fr: 50, op,
    layers: [
      { nm: 'plane', shapes: plane, ks: { p: along((f) => [...loop(f), 0], 0, op, 3), r: A(rot) } },
      {
        nm: 'trail',
        shapes: [group([path(smooth(trail, true)), stroke('#60a5fa', 5, { dash: [14, 14], o: 70 }), trim(A([[0, 0, ease.linear], [op, 100]]), A([[0, 14, ease.linear], [op, 114]]), 0)])],
        ks: { p: [0, 0, 0] },
      },
      { nm: 'cloud', shapes: [group([ellipse([120, 60], [0, 0]), ellipse([80, 60], [-50, 10]), ellipse([90, 50], [50, 12]), fill('#e0f2fe')])], ks: { p: A([[0, [680, 120, 0], ease.linear], [op, [600, 120, 0]]]) } },
      { nm: 'cloud 2', shapes: [group([ellipse([100, 50], [0, 0]), ellipse([70, 50], [-40, 8]), ellipse([70, 40], [40, 10]), fill('#e0f2fe')])], ks: { p: A([[0, [140, 470, 0], ease.linear], [op, [200, 470, 0]]]) } },
    ],
  })
}

function money() {
  const w = 512, h = 512, op = 180
  const dollar = group([path(smooth([[34, -40], [0, -56], [-34, -36], [-20, -8], [20, 8], [36, 34], [0, 56], [-36, 40]])), stroke('#14532d', 14, { lc: 2 }), group([path(poly([[0, -76], [0, 76]], false)), stroke('#14532d', 14, { lc: 2 })])], { s: [55, 55] })
  const coin = (i, x, t0) => ({
    nm: `coin ${i}`,
    ip: t0, op: Math.min(op, t0 + 70),
    shapes: [group([group([path(poly([[0, -14], [0, 14]], false)), stroke('#a16207', 6, { lc: 2 })]), ellipse([56, 56]), fill('#facc15'), stroke('#a16207', 5)])],
    ks: {
      p: A([[t0, [x, -40, 0], ease.in], [t0 + 70, [x + (i % 2 ? 30 : -30), 560, 0]]]),
      s: A([[t0, [100, 100, 100], ease.linear], [t0 + 10, [10, 100, 100], ease.linear], [t0 + 20, [100, 100, 100], ease.linear], [t0 + 30, [10, 100, 100], ease.linear], [t0 + 40, [100, 100, 100], ease.linear], [t0 + 50, [10, 100, 100], ease.linear], [t0 + 60, [100, 100, 100]]]),
    },
  })
  const bill = (i, x, t0) => ({
    nm: `bill ${i}`,
    ip: t0, op: Math.min(op, t0 + 90),
    shapes: [group([group([ellipse([30, 30]), stroke('#166534', 4)]), rect([110, 56], [0, 0], 6), fill('#86efac'), stroke('#166534', 5)])],
    ks: {
      p: A([[t0, [x, -50, 0], ease.linear], [t0 + 30, [x + 40, 140, 0], ease.linear], [t0 + 60, [x - 30, 330, 0], ease.linear], [t0 + 90, [x + 20, 560, 0]]]),
      r: A([[t0, -20], [t0 + 30, 25], [t0 + 60, -25], [t0 + 90, 15]]),
    },
  })
  const rnd = random(8)
  const falling = []
  for (let i = 0; i < 10; i++) falling.push(coin(i, 60 + rnd() * 390, Math.floor(i * 14 + rnd() * 8)))
  for (let i = 0; i < 5; i++) falling.push(bill(i, 80 + rnd() * 350, Math.floor(10 + i * 26)))
  const bag = {
    nm: 'bag',
    shapes: [
      dollar,
      group([path(poly([[-30, -128], [30, -128], [14, -104], [-14, -104]])), fill('#b45309'), stroke('#78350f', 6, { lj: 2 })], {}, 'tie'),
      group([path(smooth([[0, -110], [80, -70], [120, 20], [90, 100], [0, 116], [-90, 100], [-120, 20], [-80, -70]], true)), fill('#d97706'), stroke('#78350f', 6)], {}, 'sack'),
    ],
    ks: {
      p: [256, 300, 0],
      s: A([[0, [100, 100, 100]], [20, [108, 94, 100], ease.back], [40, [100, 100, 100]], [60, [108, 94, 100], ease.back], [80, [100, 100, 100]], [100, [108, 94, 100], ease.back], [120, [100, 100, 100]], [140, [108, 94, 100], ease.back], [160, [100, 100, 100]], [op, [100, 100, 100]]]),
    },
  }
  return animation({ nm: 'money', w, h, fr: 60, op, layers: [...falling.slice(0, 8), bag, ...falling.slice(8)] })
}

function success() {
  const w = 512, h = 512, op = 45
  const c = [256, 256, 0]
  return animation({
    nm: 'success', w, h, fr: 29.97, op,
    layers: [
      {
        nm: 'check',
        shapes: [group([path(poly([[-70, 4], [-20, 54], [78, -50]], false)), stroke('#ffffff', 30, { lc: 2, lj: 2 }), trim(0, A([[0, 0], [12, 0, ease.out], [28, 100], [op, 100]]))])],
        ks: { p: c },
      },
      { nm: 'disc', shapes: [group([ellipse([300, 300]), fill('#22c55e')])], ks: { p: c, s: A([[0, [0, 0, 100], ease.back], [14, [100, 100, 100]], [op, [100, 100, 100]]]) } },
      { nm: 'burst', shapes: [group([ellipse([300, 300]), stroke('#22c55e', 10)])], ks: { p: c, s: A([[0, [90, 90, 100]], [10, [90, 90, 100], ease.out], [34, [150, 150, 100]], [op, [150, 150, 100]]]), o: A([[0, 0], [10, 80], [34, 0], [op, 0]]) } },
      ...[0, 1, 2, 3, 4, 5, 6, 7].map((k) => {
        const a = (k / 8) * TAU
        return {
          nm: `spark ${k}`,
          shapes: [group([ellipse([16, 16]), fill(k % 2 ? '#86efac' : '#facc15')])],
          ks: {
            p: A([[0, [256, 256, 0]], [14, [256 + Math.cos(a) * 150, 256 + Math.sin(a) * 150, 0], ease.out], [34, [256 + Math.cos(a) * 220, 256 + Math.sin(a) * 220, 0]], [op, [256 + Math.cos(a) * 220, 256 + Math.sin(a) * 220, 0]]]),
            o: A([[0, 0], [14, 0], [16, 100], [34, 0], [op, 0]]),
          },
        }
      }),
    ],
  })
}

function trophy() {
  const w = 500, h = 500, op = 71
  const gold = '#fbbf24', dark = '#b45309'
  const cup = smooth([[-95, -120], [95, -120], [88, -40], [55, 20], [0, 40], [-55, 20], [-88, -40]], true, 0.6)
  const handle = (side) => group([ellipse([80, 90]), stroke(gold, 16)], { p: [side * 100, -70] })
  const sparkles = [[-150, -150, 10], [160, -110, 22], [140, 120, 34], [-160, 80, 46]].map(([x, y, t0], k) => ({
    nm: `sparkle ${k}`,
    shapes: [group([star({ points: 4, or: 22, ir: 5 }), fill('#fff7cc')])],
    ks: { p: [250 + x, 260 + y, 0], s: A([[0, [0, 0, 100]], [t0, [0, 0, 100], ease.out], [t0 + 10, [100, 100, 100], ease.in], [t0 + 22, [0, 0, 100]], [op, [0, 0, 100]]]), r: A([[0, 0], [op, 180]]) },
  }))
  const shine = {
    nm: 'shine',
    shapes: [group([path(poly([[-14, -120], [14, -120], [-30, 40], [-58, 40]])), fill('#ffffff', 55)])],
    ks: { p: A([[0, [160, 250, 0]], [24, [160, 250, 0]], [48, [350, 250, 0]], [op, [350, 250, 0]]]), o: A([[0, 0], [24, 0], [30, 100], [44, 100], [48, 0], [op, 0]]) },
  }
  return animation({
    nm: 'trophy', w, h, fr: 30, op,
    layers: [
      ...sparkles,
      shine,
      {
        nm: 'trophy',
        shapes: [
          group([star({ points: 5, or: 30, ir: 13 }), fill('#fff3c4')], { p: [0, -60] }, 'emblem'),
          group([path(cup), fill(gold), stroke(dark, 6)], {}, 'cup'),
          handle(-1), handle(1),
          group([rect([34, 70], [0, 70]), fill(gold), stroke(dark, 6)], {}, 'stem'),
          group([rect([150, 28], [0, 114], 6), fill(gold), stroke(dark, 6)], {}, 'plinth'),
          group([rect([190, 44], [0, 148], 8), fill('#7c2d12'), stroke('#451a03', 6)], {}, 'base'),
        ],
        ks: { p: [250, 240, 0], s: A([[0, [0, 0, 100], ease.back], [18, [100, 100, 100]], [op, [100, 100, 100]]]), r: A([[0, -20, ease.out], [18, 0], [op, 0]]) },
      },
      { nm: 'rays', shapes: [group([star({ points: 12, or: 230, ir: 120 }), fill('#fde68a', 45)])], ks: { p: [250, 220, 0], r: A([[0, 0, ease.linear], [op, 60]]), s: A([[0, [0, 0, 100]], [20, [100, 100, 100], ease.out], [op, [100, 100, 100]]]) } },
    ],
  })
}

function welcome() {
  const w = 428, h = 123, op = 493
  // one continuous hand-lettered stroke of the word, in a 300 x 100 design box
  const word = smooth([
    [8, 40], [14, 72], [22, 82], [30, 62], [34, 48], [36, 66], [44, 82], [52, 62], [58, 42], // w
    [62, 60], [74, 62], [78, 52], [70, 46], [62, 58], [66, 78], [78, 82], [90, 72], // e
    [100, 44], [106, 18], [100, 12], [94, 28], [94, 60], [98, 80], [108, 82], [116, 74], // l
    [120, 66], [127, 56], [131, 52], [127, 51], [121, 56], [117, 68], [120, 80], [129, 83], [140, 77], // c
    [144, 62], [156, 54], [164, 64], [160, 80], [148, 82], [142, 70], [150, 56], [164, 54], [172, 58], // o
    [176, 80], [178, 64], [186, 54], [194, 62], [192, 82], [196, 64], [204, 54], [212, 62], [212, 82], // m
    [222, 72], [234, 62], [238, 52], [230, 46], [222, 58], [226, 78], [240, 82], [256, 72], [270, 56], // e + tail
  ])
  const swash = smooth([[30, 98], [110, 94], [200, 96], [262, 90], [284, 80]])
  const ink = '#ffffff'
  const draw = trim(0, A([[0, 0], [20, 0, ease.inOut], [200, 100], [op, 100]]))
  const underline = trim(A([[0, 0], [430, 0, ease.in], [op, 100]]), A([[0, 0], [180, 0, ease.out], [240, 100], [op, 100]]))
  const hue = A([[0, rgb('#ffffff')], [260, rgb('#ffffff')], [330, rgb('#ffd166')], [400, rgb('#ff8fab')], [op, rgb('#8ecae6')]])
  return animation({
    nm: 'welcome', w, h, fr: 60, op,
    layers: [
      {
        nm: 'lettering',
        shapes: [
          group([path(swash), stroke(hue, 4, { lc: 2 }), underline], {}, 'swash'),
          group([path(word), stroke(ink, 7, { lc: 2, lj: 2 }), draw], {}, 'word'),
        ],
        ks: { p: [w / 2, h / 2 + 4, 0], a: [150, 55, 0], s: A([[0, [128, 128, 100]], [240, [128, 128, 100]], [300, [134, 134, 100]], [360, [128, 128, 100]], [op, [130, 130, 100]]]) },
      },
      ...[[40, 20, 230], [390, 30, 260], [370, 100, 300]].map(([x, y, t0], k) => ({
        nm: `twinkle ${k}`,
        shapes: [group([star({ points: 4, or: 9, ir: 2.5 }), fill('#ffd166')])],
        ks: { p: [x, y, 0], s: A([[0, [0, 0, 100]], [t0, [0, 0, 100], ease.out], [t0 + 15, [100, 100, 100], ease.in], [t0 + 40, [0, 0, 100]], [op, [0, 0, 100]]]) },
      })),
    ],
  })
}

export const LOTTIES = {
  'ai-loading-model': aiLoadingModel,
  arrow,
  'arrow-right-hand-drawn': arrowRightHandDrawn,
  'blue-loading': blueLoading,
  bookoraa,
  confetti,
  'confetti-emoji': confettiEmoji,
  fire,
  'hand-wave': handWave,
  'heart-emoji': heartEmoji,
  lmao,
  'loading-40-paperplane': paperplane,
  money,
  success,
  trophy,
  welcome,
}

export { blob }
