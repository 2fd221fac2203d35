import { describe, expect, it } from 'vitest'
import { pictureName, pictureOwner, pictureSize, replacedPictures } from './stillPictures'

describe('card still pictures', () => {
  it.each([
    [{ width: 1920, height: 1080 }, { width: 480, height: 270 }],
    [{ width: 1080, height: 1920 }, { width: 168, height: 300 }],
    [{ width: 1080, height: 1080 }, { width: 300, height: 300 }],
    [{ width: 160, height: 100 }, { width: 480, height: 300 }],
    [{ width: 10000, height: 10 }, { width: 480, height: 2 }],
  ])('fits %o into the picture box as %o', (resolution, size) => {
    expect(pictureSize(resolution)).toEqual(size)
  })

  it('names a new picture whenever the project, its last change or the app changes', () => {
    const base = pictureName({ id: 'p1', updatedAt: 100 }, '1.0.0')
    expect(pictureName({ id: 'p1', updatedAt: 100 }, '1.0.0')).toBe(base)
    const others = [
      pictureName({ id: 'p2', updatedAt: 100 }, '1.0.0'),
      pictureName({ id: 'p1', updatedAt: 101 }, '1.0.0'),
      pictureName({ id: 'p1', updatedAt: 100 }, '1.0.1'),
    ]
    expect(new Set([base, ...others]).size).toBe(4)
  })

  it('keeps odd ids to file-name characters and tells which card a file belongs to', () => {
    const name = pictureName({ id: '../tpl/x y', updatedAt: 1 }, '1')
    expect(name).toMatch(/^___tpl_x_y~[0-9a-z]+\.jpg$/)
    expect(pictureOwner(name)).toBe('___tpl_x_y')
    for (const other of ['job-1.json', 'p1~abc.jpg.partial', '.p1~abc.jpg.partial', 'p1.jpg']) expect(pictureOwner(other)).toBeNull()
  })

  it('finds the pictures an up-to-date one replaces, and only those of its card', () => {
    const now = pictureName({ id: 'p1', updatedAt: 2 }, '1')
    const old = pictureName({ id: 'p1', updatedAt: 1 }, '1')
    const other = pictureName({ id: 'p10', updatedAt: 1 }, '1')
    expect(replacedPictures([now, old, other, 'job-1.json'], now)).toEqual([old])
  })
})
