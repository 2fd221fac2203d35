import { StrictMode, startTransition, use } from 'react'
import { hydrateRoot } from 'react-dom/client'
import { RouterProvider } from '@tanstack/react-router'
import { hydrate } from '@tanstack/react-router/ssr/client'
import { createAppRouter } from '@/router'
import '@/platform/events'

type AppRouter = ReturnType<typeof createAppRouter>

let routerReady: Promise<AppRouter> | undefined

// Created once per document. A router that has matched nothing yet takes over the state the
// prerendered document carries, then tells the document's bootstrap script it is hydrated.
function startRouter(): Promise<AppRouter> {
  routerReady ??= (async () => {
    const router = createAppRouter()
    if (router.state.matches.length === 0) {
      await hydrate(router)
      window.$_TSR?.h()
    }
    return router
  })()
  return routerReady
}

function App() {
  const router = use(startRouter())
  return <RouterProvider router={router} />
}

startTransition(() => {
  hydrateRoot(
    document,
    <StrictMode>
      <App />
    </StrictMode>,
  )
})
