import { ProjectsPage } from '@/projects/ProjectsPage'

export function component() {
  return <ProjectsPage />
}
