// Documents for tests: the model's own defaults with fixed ids and times, so a fixture built twice
// compares equal and a test overrides only what it is about.
import { newDeviceLayer } from '../layerDefaults'
import { createProject, type CameraSegment, type DeviceLayer, type Project } from '../project'

export function testProject(over: Partial<Project> = {}): Project {
  return { ...createProject(), id: 'p1', createdAt: 0, updatedAt: 0, ...over }
}

/** An iPhone device "dev" of 100 frames showing no clip, with a hand-made camera. */
export function testDevice(over: Partial<DeviceLayer> = {}): DeviceLayer {
  return { ...newDeviceLayer({ id: 'dev', mockup: 'iphone-15', projectDurationInFrames: 100 }), cameraPresetId: 'custom', ...over }
}

/** A centred zoom segment "cam" of 100 frames at 1× with no ramps: a still camera until overridden. */
export function testCameraSegment(over: Partial<CameraSegment> = {}): CameraSegment {
  return {
    id: 'cam',
    category: 'zoom',
    startFrame: 0,
    durationInFrames: 100,
    focusX: 0.5,
    focusY: 0.5,
    zoom: 1,
    rampInFrames: 0,
    rampOutFrames: 0,
    easing: 'linear',
    label: '',
    ...over,
  }
}
