export { BlocksDialog } from './BlocksDialog'
export { LottieLibraryDialog } from './LottieLibraryDialog'
