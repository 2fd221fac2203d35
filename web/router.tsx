import { createRouter } from '@tanstack/react-router'
import { routeTree } from '@/routes/routeTree'

export function createAppRouter() {
  return createRouter({
    routeTree,
    basepath: '',
    scrollRestoration: true,
    defaultPreload: 'intent',
    defaultPreloadStaleTime: 0,
  })
}

declare module '@tanstack/react-router' {
  interface Register {
    router: ReturnType<typeof createAppRouter>
  }
}
