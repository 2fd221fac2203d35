/**
 * URL of a file in the public folder (`/lottie/confetti.json`), relative to where the page's bundle
 * is served from, so it works in the app, in the render bundle and on the dev server alike.
 */
export function staticFile(path: string): string {
  if (/^[a-z][a-z0-9+.-]*:/i.test(path)) throw new Error(`staticFile takes a path in the public folder, not a URL: ${path}`)
  const base = (import.meta.env?.BASE_URL as string | undefined) ?? '/'
  const clean = path
    .replace(/^\/+/, '')
    .split('/')
    .map((seg) => encodeURIComponent(safeDecode(seg)))
    .join('/')
  return (base.endsWith('/') ? base : `${base}/`) + clean
}

function safeDecode(seg: string): string {
  try {
    return decodeURIComponent(seg)
  } catch {
    return seg
  }
}
