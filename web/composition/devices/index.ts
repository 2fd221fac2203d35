export { DEVICE_MOCKUPS, findMockup, type DeviceMockup } from './deviceMockups'
export {
  depthSliceCount,
  deviceShadow,
  devicePerspective,
  lidAngle,
  lidOpenness,
  motionBlurAt,
  motionBlurFilterId,
  ownedVideos,
  type OwnedVideo,
} from './deviceGeometry'
export { deviceFrameAt, type DeviceFrame } from './deviceFrameAt'
