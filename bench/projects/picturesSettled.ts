import { existsSync, readdirSync } from 'node:fs'

/**
 * Waits until the card pictures in `dir` stopped coming and no run of the render worker is under
 * way (a run's job file lies in the folder until it ends); answers how many pictures there are.
 */
export async function picturesSettled(dir: string): Promise<number> {
  // a run ends and the next starts a few native calls later: settled is three looks in a row alike
  let last = -1
  let alike = 0
  for (;;) {
    await new Promise((r) => setTimeout(r, 2000))
    const names = existsSync(dir) ? readdirSync(dir) : []
    const pictures = names.filter((n) => n.endsWith('.jpg')).length
    alike = pictures === last && !names.some((n) => n.startsWith('job-')) ? alike + 1 : 0
    if (alike === 3) return pictures
    last = pictures
  }
}
