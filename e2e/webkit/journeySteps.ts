// A journey is a list of named steps over one running app; a failing step is named in the error and
// leaves a screenshot of the window in the screenshot folder.
import type { RunningApp } from './appDriver'

export interface Journey {
  step(name: string, run: () => Promise<void>): Promise<void>
}

export function journey(title: string, app: () => RunningApp | undefined): Journey {
  let index = 0
  return {
    async step(name, run) {
      index += 1
      try {
        await run()
      } catch (error) {
        const running = app()
        const shot = running ? await running.screenshot(`${title}-${index}-${name}`).catch((e: unknown) => `none (${String(e)})`) : 'none (no app)'
        const output = running?.stderr().slice(-3000) ?? ''
        throw new Error(`step ${index} "${name}" failed: ${error instanceof Error ? error.message : String(error)}\nscreenshot: ${shot}\napp output:\n${output}`, {
          cause: error,
        })
      }
    },
  }
}
