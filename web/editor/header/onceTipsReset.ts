// Forgets every dismissed onboarding hint. The hints' own module owns this key; when it lands,
// its reset (which also tells the open hints) replaces this.
const ONCE_TIPS_KEY = 'vellorand.onceTips.v1'

export function resetOnceTips(): void {
  try {
    localStorage.removeItem(ONCE_TIPS_KEY)
  } catch {}
}
