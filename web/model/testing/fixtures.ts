// Projects for tests: the model's own defaults with a fixed id and fixed times, so a fixture built
// twice compares equal and a test overrides only what it is about.
import { createProject, type Project } from '../project'

export function testProject(over: Partial<Project> = {}): Project {
  return { ...createProject(), id: 'p1', createdAt: 0, updatedAt: 0, ...over }
}
