// Writes dist/web/index.html, the root document every window loads, after `vite build`:
// the root route alone is rendered on the server side of the router ("shell" mode) into a
// complete document with the head, the scroll-restoration script, the dehydrated router state
// and the entry script, so the page is dark and styled from its first paint.
import { build } from 'vite'
import { access, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises'
import { join, resolve } from 'node:path'
import { pathToFileURL, fileURLToPath } from 'node:url'

// React and the router pick their build from NODE_ENV when first loaded: production, like the page.
process.env.NODE_ENV = 'production'

const root = resolve(fileURLToPath(new URL('..', import.meta.url)))
const outDir = join(root, 'dist/web')
const clientEntry = 'web/main.tsx'

const viteManifest = JSON.parse(await readFile(join(outDir, '.vite/manifest.json'), 'utf8'))
const routerManifest = routerManifestFrom(viteManifest)

// Inside the repository, so that the server bundle resolves its packages from node_modules.
await mkdir(join(root, 'node_modules/.cache'), { recursive: true })
const serverDir = await mkdtemp(join(root, 'node_modules/.cache/vellorand-prerender-'))
try {
  await build({
    root,
    logLevel: 'warn',
    build: { ssr: 'web/router.tsx', outDir: serverDir, emptyOutDir: true, manifest: false, copyPublicDir: false },
    plugins: [clientStylesheetUrls(viteManifest)],
  })
  const { createAppRouter } = await import(pathToFileURL(join(serverDir, 'router.js')).href)
  // The router stamps each match with the time it loaded; a fixed clock keeps the document the same
  // bytes for the same sources (the client treats the root match as stale either way).
  const now = Date.now
  Date.now = () => 0
  let html
  try {
    html = await renderShell(createAppRouter, routerManifest)
  } finally {
    Date.now = now
  }
  await checkLinkedFilesExist(html)
  await writeFile(join(outDir, 'index.html'), html)
  await rm(join(outDir, '.vite'), { recursive: true, force: true })
  console.log(`prerender: wrote ${join('dist/web', 'index.html')}`)
} finally {
  await rm(serverDir, { recursive: true, force: true })
}

// Stylesheet URLs (`import css from './x.css?url'`) resolve to the files of the client build, so
// the document links exactly the stylesheet that was built, even if sources changed in between.
function clientStylesheetUrls(manifest) {
  const built = new Map(
    Object.values(manifest)
      .filter((chunk) => chunk.src && chunk.file.endsWith('.css'))
      .map((chunk) => [resolve(root, chunk.src), `/${chunk.file}`]),
  )
  const prefix = '\0client-stylesheet:'
  return {
    name: 'client-stylesheet-urls',
    enforce: 'pre',
    async resolveId(id, importer) {
      if (!id.endsWith('.css?url')) return null
      const target = await this.resolve(id.slice(0, -'?url'.length), importer, { skipSelf: true })
      if (!target || !built.has(target.id)) throw new Error(`prerender: ${id} is not a stylesheet of the client build`)
      // The virtual id must not end in ".css", or Vite's CSS pipeline would take it.
      return `${prefix}${[...built.keys()].indexOf(target.id)}`
    },
    load(id) {
      if (!id.startsWith(prefix)) return null
      return `export default ${JSON.stringify([...built.values()][Number(id.slice(prefix.length))])}`
    },
  }
}

// The router's manifest for the root route: module preloads for the entry script and the chunks
// it imports, and the entry script itself.
function routerManifestFrom(manifest) {
  const entry = manifest[clientEntry]
  if (!entry?.isEntry) throw new Error(`prerender: ${clientEntry} is not an entry of the client build`)
  const preloads = []
  const seen = new Set()
  const visit = (key) => {
    if (seen.has(key)) return
    seen.add(key)
    const chunk = manifest[key]
    preloads.push(`/${chunk.file}`)
    for (const imported of chunk.imports ?? []) visit(imported)
  }
  visit(clientEntry)
  return {
    routes: {
      __root__: {
        preloads,
        scripts: [{ attrs: { type: 'module', src: `/${entry.file}` } }],
      },
    },
  }
}

async function renderShell(createAppRouter, manifest) {
  const { createElement } = await import('react')
  const { createRequestHandler, renderRouterToString, RouterServer } = await import('@tanstack/react-router/ssr/server')
  const handler = createRequestHandler({
    request: new Request('http://localhost/'),
    createRouter: () => {
      const router = createAppRouter()
      router.update({ ...router.options, isShell: true })
      return router
    },
    getRouterManifest: async () => manifest,
  })
  const response = await handler(({ router, responseHeaders }) =>
    renderRouterToString({ router, responseHeaders, children: createElement(RouterServer, { router }) }),
  )
  if (!(response instanceof Response) || response.status !== 200) {
    throw new Error(`prerender: the root route did not render (${response?.status ?? typeof response})`)
  }
  return await response.text()
}

async function checkLinkedFilesExist(html) {
  const links = [...html.matchAll(/(?:href|src)="(\/assets\/[^"]+)"/g)].map((m) => m[1])
  if (!links.some((l) => l.endsWith('.css'))) throw new Error('prerender: the document links no stylesheet')
  for (const link of links) {
    await access(join(outDir, link)).catch(() => {
      throw new Error(`prerender: the document links ${link}, which the client build did not write`)
    })
  }
}
