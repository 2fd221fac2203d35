import { Placeholder } from './Placeholder'

export function component() {
  return <Placeholder title="Region selector" />
}
