import { open } from '@/platform/shell'

/** The outside site's page of free animations. */
export const LOTTIE_LIBRARY_URL = 'https://lottiefiles.com/free-animations'

/** Opens the free-animations page in the system browser, or in a new window when the host cannot. */
export async function openLottieLibrarySite(): Promise<void> {
  try {
    await open(LOTTIE_LIBRARY_URL)
  } catch {
    window.open(LOTTIE_LIBRARY_URL, '_blank', 'noopener,noreferrer')
  }
}
