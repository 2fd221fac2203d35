import { getRouteApi } from '@tanstack/react-router'
import { ProjectsPage } from '@/projects/ProjectsPage'

const route = getRouteApi('/projects')

export function component() {
  return <ProjectsPage firstRead={route.useLoaderData()?.firstRead} />
}
