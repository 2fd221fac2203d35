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
  // The project list is what the page waits for: its read starts with the route, beside the fetch
  // of the page's code, and never for a preload. Left behind, it is read afresh on coming back.
  loader: ({ preload }) => (preload ? undefined : { firstRead: readProjectList() }),
  gcTime: 0,
  component: lazyRouteComponent(() => import('./projects'), 'component'),
})

function readProjectList() {
  // which card pictures exist is read beside the list, so cards that have one show it at once
  const pictures = import('@/templates/stillPictureStore').then((store) => store.loadPictureIndex())
  const list = import('@/storage/projects').then((storage) => storage.listProjects())
  const read = Promise.all([list, pictures]).then(([projects]) => projects)
  // a read the page never takes up (the route left at once) must not fail unhandled
  read.catch(() => {})
  return read
}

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
