import { getRouteApi } from '@tanstack/react-router'
import { Placeholder } from './Placeholder'

const route = getRouteApi('/editor/$projectId')

export function component() {
  const { projectId } = route.useParams()
  return (
    <Placeholder title="Editor">
      <p data-testid="editor-project-id" className="font-mono text-sm">
        {projectId}
      </p>
    </Placeholder>
  )
}
