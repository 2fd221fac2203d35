import type { Project } from '@/model/project'
import cinematicTrailer from './cinematic-trailer.json'
import download from './download.json'
import landingHero from './landing-hero.json'
import minimalReveal from './minimal-reveal.json'
import productDemo from './product-demo.json'
import welcome from './welcome-ge5ym.json'

export interface GlobalTemplate {
  slug: string
  project: Project
}

// The documents are stored in their final form and used as they are, without migration.
const sample = (slug: string, document: unknown): GlobalTemplate => ({ slug, project: document as Project })

/** The sample projects shipped with the application, in file-name order. */
export const SAMPLE_TEMPLATES: readonly GlobalTemplate[] = [
  sample('cinematic-trailer', cinematicTrailer),
  sample('download', download),
  sample('landing-hero', landingHero),
  sample('minimal-reveal', minimalReveal),
  sample('product-demo', productDemo),
  sample('welcome-ge5ym', welcome),
]
