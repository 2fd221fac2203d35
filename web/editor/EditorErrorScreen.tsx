import { Component, type ReactNode } from 'react'
import { Link } from '@tanstack/react-router'

/** The editor's own screen for a project it cannot open or show, with the way back. */
export function EditorErrorScreen({ message }: { message: string }) {
  return (
    <div role="alert" className="flex h-screen flex-col items-center justify-center gap-3 bg-[var(--bg-0)] text-[var(--text-1)]">
      <p className="max-w-[60ch] text-center text-sm">{message}</p>
      <Link to="/projects" className="text-sm text-[var(--k-secondary)] hover:underline">
        Back to projects
      </Link>
    </div>
  )
}

interface BoundaryProps {
  children: ReactNode
  /** Called once when drawing the project failed. */
  onFailure(): void
}

/** Shows the error screen instead of a workspace that failed to draw the project. */
export class EditorErrorBoundary extends Component<BoundaryProps, { message: string | null }> {
  state = { message: null as string | null }

  static getDerivedStateFromError(error: unknown) {
    return { message: `This project cannot be shown: ${error instanceof Error ? error.message : String(error)}` }
  }

  componentDidCatch(error: unknown) {
    console.warn('the editor could not show the project', error)
    this.props.onFailure()
  }

  render() {
    return this.state.message === null ? this.props.children : <EditorErrorScreen message={this.state.message} />
  }
}
