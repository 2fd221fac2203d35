import { createRoute, lazyRouteComponent, redirect } from '@tanstack/react-router'
import { rootRoute } from './root'

// Every page module is fetched on demand and provides its page as the export `component`.

const IndexRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: '/',
  // Replaces "/" in the history, so going back never lands on the redirect again.
  beforeLoad: () => {
    throw redirect({ to: '/projects', replace: true })
  },
})

const ProjectsRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: '/projects',
  component: lazyRouteComponent(() => import('./projects'), 'component'),
})

const RecordControlsRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: '/record-controls',
  component: lazyRouteComponent(() => import('./record-controls'), 'component'),
})

const RecordOverlayRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: '/record-overlay',
  component: lazyRouteComponent(() => import('./record-overlay'), 'component'),
})

const RegionSelectorRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: '/region-selector',
  component: lazyRouteComponent(() => import('./region-selector'), 'component'),
})

const EditorProjectIdRoute = createRoute({
  getParentRoute: () => rootRoute,
  path: '/editor/$projectId',
  component: lazyRouteComponent(() => import('./editor'), 'component'),
})

export const routeTree = rootRoute.addChildren({
  IndexRoute,
  ProjectsRoute,
  RecordControlsRoute,
  RecordOverlayRoute,
  RegionSelectorRoute,
  EditorProjectIdRoute,
})
