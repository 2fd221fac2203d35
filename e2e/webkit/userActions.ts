// What a user does in the real app, through WebDriver: find controls by their role and accessible
// name (aria-label, label, or visible text), click them with real pointer events, type with real key
// events, and wait for texts to show. Each wait names what it waited for.

type Browser = WebdriverIO.Browser

/** Roles as the pages mark them: native elements count for their implicit role. */
const ROLE_SELECTORS = {
  button: 'button, [role="button"]',
  menuitem: '[role="menuitem"], [role="menuitemradio"], [role="menuitemcheckbox"]',
  tab: '[role="tab"]',
  textbox: 'input:not([type]), input[type="text"], input[type="search"], textarea',
  option: '[role="option"]',
  radio: 'input[type="radio"], [role="radio"]',
  treeitem: '[role="treeitem"]',
  slider: 'input[type="range"], [role="slider"]',
} as const
export type Role = keyof typeof ROLE_SELECTORS

/** Runs in the page: the first visible element under `selector` whose accessible name matches. */
function findNamed(selector: string, source: string, flags: string): HTMLElement | null {
  const re = new RegExp(source, flags)
  const nameOf = (el: Element): string => {
    const label = el.getAttribute('aria-label')
    if (label) return label.trim()
    const labelledBy = el.getAttribute('aria-labelledby')
    if (labelledBy)
      return labelledBy
        .split(/\s+/)
        .map((id) => document.getElementById(id)?.textContent ?? '')
        .join(' ')
        .trim()
    if ((el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement) && el.labels?.length) return el.labels[0].textContent?.trim() ?? ''
    if (el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement) return el.placeholder.trim()
    return (el.textContent ?? '').replace(/\s+/g, ' ').trim()
  }
  const visible = (el: Element) => {
    const r = el.getBoundingClientRect()
    return r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== 'hidden'
  }
  return ([...document.querySelectorAll(selector)].find((el) => visible(el) && re.test(nameOf(el))) as HTMLElement | undefined) ?? null
}

function exactly(name: string | RegExp): { source: string; flags: string } {
  if (typeof name !== 'string') return { source: name.source, flags: name.flags }
  return { source: `^${name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`, flags: '' }
}

/** The visible element of `role` named `name` (exactly, or matching a pattern), once it shows. */
export async function byRole(browser: Browser, role: Role, name: string | RegExp, timeout = 20_000): Promise<WebdriverIO.Element> {
  const { source, flags } = exactly(name)
  let found: WebdriverIO.Element | undefined
  await browser.waitUntil(
    async () => {
      const handle = await browser.execute(findNamed, ROLE_SELECTORS[role], source, flags)
      if (!handle) return false
      found = (await browser.$(handle as unknown as WebdriverIO.Element)) as unknown as WebdriverIO.Element
      return true
    },
    { timeout, interval: 100, timeoutMsg: `no ${role} named ${String(name)} showed within ${timeout} ms` },
  )
  return found!
}

export async function click(browser: Browser, role: Role, name: string | RegExp, timeout?: number): Promise<void> {
  const element = await byRole(browser, role, name, timeout)
  await element.click()
}

/** Waits until the page's text holds `text`. */
export async function waitForText(browser: Browser, text: string | RegExp, timeout = 20_000): Promise<void> {
  const { source, flags } = typeof text === 'string' ? { source: text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'), flags: '' } : text
  await browser.waitUntil(
    () => browser.execute((s: string, f: string) => new RegExp(s, f).test(document.body.innerText), source, flags),
    { timeout, interval: 100, timeoutMsg: `the text ${String(text)} did not show within ${timeout} ms` },
  )
}

/** Waits until the page's location path matches. */
export async function waitForPath(browser: Browser, path: RegExp, timeout = 20_000): Promise<string> {
  let current = ''
  await browser.waitUntil(
    async () => {
      current = await browser.execute(() => location.pathname)
      return path.test(current)
    },
    { timeout, interval: 100, timeoutMsg: `the app did not reach ${String(path)} (at ${current})` },
  )
  return current
}
