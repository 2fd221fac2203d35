import { composeTemplateProject } from '@/model/retime'
import { findBlock } from './blocks'
import { SAMPLE_TEMPLATES, type GlobalTemplate } from './samples'
import { SEQUENCE_TEMPLATES } from './sequenceTemplates'

export type { GlobalTemplate }

/**
 * The built-in ("Global") templates: the sequence templates composed once, then the sample
 * projects, merged by slug (a sample replaces a sequence template of the same slug) and sorted.
 * Composing once keeps each template's layer ids stable while the page is loaded.
 */
export const GLOBAL_TEMPLATES: readonly GlobalTemplate[] = (() => {
  const bySlug = new Map<string, GlobalTemplate>()
  for (const template of SEQUENCE_TEMPLATES) {
    const slug = template.id.replace(/^tpl-/, '')
    bySlug.set(slug, { slug, project: composeTemplateProject(template, findBlock) })
  }
  for (const sample of SAMPLE_TEMPLATES) bySlug.set(sample.slug, sample)
  return [...bySlug.values()].sort((a, b) => a.slug.localeCompare(b.slug))
})()
