import type { Project } from '@/model/project'
import { cn } from '@/ui'
import { PROJECT_TIPS, formatSummaryDuration } from './projectSummary'

function Row({ label, value }: { label: string; value: string | number }) {
  return (
    <div className="flex items-center justify-between gap-2 text-[12px]">
      <dt className="text-[var(--text-3)]">{label}</dt>
      <dd className="tabular-nums text-[var(--text-1)]">{value}</dd>
    </div>
  )
}

/** What the inspector shows with nothing selected: the project in figures and tips for a first video. */
export function ProjectSummary({ project }: { project: Project }) {
  return (
    <div className="flex flex-col gap-5">
      <section aria-label="Project" className="flex flex-col gap-2">
        <h3 className="text-[12px] font-semibold text-[var(--text-1)]">Project</h3>
        <dl className="flex flex-col gap-1.5 rounded-lg border border-[var(--border-subtle)] bg-[var(--bg-2)] p-3">
          <Row label="Duration" value={formatSummaryDuration(project.durationInFrames, project.fps)} />
          <Row label="Ratio" value={`${project.resolution.width} × ${project.resolution.height}`} />
          <Row label="Frames per second" value={project.fps} />
          <Row label="Layers" value={project.layers.length} />
        </dl>
      </section>
      <section aria-label="Tips for your first video" className="flex flex-col gap-2">
        <h3 className="text-[12px] font-semibold text-[var(--text-1)]">Tips for your first video</h3>
        <ul className="flex flex-col gap-1.5">
          {PROJECT_TIPS.map((tip) => {
            const done = tip.isDone(project)
            return (
              <li key={tip.text} data-done={done} className="flex items-start gap-2 text-[12px]">
                <span aria-hidden className={cn('mt-1.5 size-1.5 shrink-0 rounded-full', done ? 'bg-[var(--k-success)]' : 'bg-[var(--text-3)]')} />
                <span className={done ? 'text-[var(--text-3)] line-through' : 'text-[var(--text-2)]'}>{tip.text}</span>
              </li>
            )
          })}
        </ul>
      </section>
      <p className="text-[11px] text-[var(--text-3)]">Pick a layer in the panel on the left to edit it.</p>
    </div>
  )
}
