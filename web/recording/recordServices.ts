import { emit, isDesktopRuntime, listen } from '@/platform'
import * as windows from '@/platform/window'
import { findMockup } from '@/composition/devices'
import { useProjectStore } from '@/store/useProjectStore'
import { importRecording } from './importRecording'
import { cancelRecording, listDisplays, onRecordingTick, startRecording, stopRecording } from './recorder'
import { sleep } from './recordFormat'
import type { RecordServices } from './recordFlow'

/** Screen width ÷ height of the open project's first device, 0 without one. */
function deviceAspect(): number {
  const layers = useProjectStore.getState().project?.layers ?? []
  const device = layers.find((l) => l.type === 'device')
  const mockup = device && device.type === 'device' ? findMockup(device.mockup) : undefined
  return mockup ? mockup.screen.width / mockup.screen.height : 0
}

/** The recording flow's ties to the host, the recorder and the open project. */
export function createRecordServices(): RecordServices {
  return {
    isDesktop: isDesktopRuntime(),
    listDisplays,
    startRecording,
    stopRecording,
    cancelRecording,
    onRecordingTick,
    listen: (event, callback) => listen(event, ({ payload }) => callback(payload)),
    emit,
    monitors: windows.availableMonitors,
    createWindow: windows.createWindow,
    closeWindow: windows.closeWindow,
    setIgnoreCursorEvents: (label, value) => windows.setIgnoreCursorEvents(value, label),
    showMainWindow: () => windows.showWindow('main'),
    hideMainWindow: () => windows.hideWindow('main'),
    focusMainWindow: () => windows.focusWindow('main'),
    deviceAspect,
    importRecording: (result) => importRecording(result),
    selectLayer: (id) => useProjectStore.getState().selectLayer(id),
    sleep,
    warn: (message, value) => console.warn(message, value),
  }
}
