import { invoke } from './invoke'

// Ending the application, or starting it again (after an update is installed).

export async function exit(code = 0): Promise<void> {
  await invoke('plugin:process|exit', { code })
}

export async function relaunch(): Promise<void> {
  await invoke('plugin:process|restart')
}
