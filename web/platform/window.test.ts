import { describe, expect, it } from 'vitest'
import { windowButtonsOverPage } from './window'

describe('windowButtonsOverPage', () => {
  it.each([
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15', false],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) HeadlessChrome/140.0 Safari/537.36', false],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko)', true],
    ['', false],
  ])('%s → %s', (userAgent, expected) => {
    expect(windowButtonsOverPage(userAgent)).toBe(expected)
  })
})
