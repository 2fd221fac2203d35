import type { Page } from 'playwright-core'

export const CHROMIUM_ARGS: string[]
export function loadAnimation(page: Page, data: unknown, scale?: number): Promise<{ totalFrames: number; frameRate: number }>
export function captureFrame(page: Page, frame: number): Promise<Buffer>
