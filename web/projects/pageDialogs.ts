// The page's alert, confirm and prompt. In the desktop app the host answers them with native
// dialogs and its confirm returns a promise; in a browser confirm answers at once. Both are awaited.

export function tell(message: string): void {
  window.alert(message)
}

export async function ask(message: string): Promise<boolean> {
  return Boolean(await Promise.resolve(window.confirm(message) as boolean | Promise<boolean>))
}

/** The entered text, or null when the user cancels. */
export async function askText(message: string, prefilled: string): Promise<string | null> {
  return Promise.resolve(window.prompt(message, prefilled) as string | null | Promise<string | null>)
}
