// Projects, pixel checks and a Lottie animation for the effect-layer still tests.
import type { Layer, Project } from '../../web/model/project'
import { testProject } from '../../web/model/testing/fixtures'

export type Rgba = [number, number, number, number]

export function fxProject(layers: Layer[], over: Partial<Project> = {}): Project {
  return testProject({
    id: 'p-fx',
    name: 'Effects',
    fps: 30,
    durationInFrames: 120,
    resolution: { width: 400, height: 400 },
    background: { kind: 'solid', color: '#ffffff' },
    layers,
    ...over,
  })
}

/** Whether a pixel is within `tol` of an RGB colour. */
export const near = (p: Rgba, [r, g, b]: [number, number, number], tol = 24) =>
  Math.abs(p[0] - r) <= tol && Math.abs(p[1] - g) <= tol && Math.abs(p[2] - b) <= tol

/**
 * A 100 × 100 Lottie animation of 10 frames: a red 20 px square whose centre moves from x 10 to
 * x 90 (10 + 8 per frame) at y 50, so a picture tells which animation frame is shown. `extra` is
 * merged into the layer's opacity property (to carry an expression).
 */
export function movingSquareLottie(extra: Record<string, unknown> = {}) {
  const linear = { o: { x: [0], y: [0] }, i: { x: [1], y: [1] } }
  return {
    v: '5.7.4',
    fr: 30,
    ip: 0,
    op: 10,
    w: 100,
    h: 100,
    nm: 'square',
    ddd: 0,
    assets: [],
    layers: [
      {
        ddd: 0,
        ind: 1,
        ty: 4,
        nm: 'square',
        sr: 1,
        ks: {
          o: { a: 0, k: 100, ...extra },
          r: { a: 0, k: 0 },
          p: { a: 1, k: [{ t: 0, s: [10, 50, 0], ...linear }, { t: 10, s: [90, 50, 0] }] },
          a: { a: 0, k: [0, 0, 0] },
          s: { a: 0, k: [100, 100, 100] },
        },
        ao: 0,
        shapes: [
          {
            ty: 'gr',
            nm: 'g',
            it: [
              { ty: 'rc', nm: 'r', d: 1, s: { a: 0, k: [20, 20] }, p: { a: 0, k: [0, 0] }, r: { a: 0, k: 0 } },
              { ty: 'fl', nm: 'f', c: { a: 0, k: [1, 0, 0, 1] }, o: { a: 0, k: 100 }, r: 1 },
              { ty: 'tr', p: { a: 0, k: [0, 0] }, a: { a: 0, k: [0, 0] }, s: { a: 0, k: [100, 100] }, r: { a: 0, k: 0 }, o: { a: 0, k: 100 } },
            ],
          },
        ],
        ip: 0,
        op: 10,
        st: 0,
        bm: 0,
      },
    ],
  }
}
