export { Timeline, TimelineCollapsedBar } from './Timeline'
