import type { DeviceMockupId } from '@/model/project'

/** The drawing of one device: body size, bezel, screen rectangle, optional notch and laptop base. */
export interface DeviceMockup {
  id: DeviceMockupId
  name: string
  width: number
  height: number
  /** Radius of the body and its depth slices; the screen's radius is this minus the bezel. */
  cornerRadius: number
  bezelColor: string
  bezelWidth: number
  notch?: { width: number; height: number; radius: number }
  screen: { x: number; y: number; width: number; height: number }
  /** A laptop's keyboard base; it also gives the device a lid and takes away the depth slices. */
  base?: { width: number; height: number; color: string; hingeWidth: number }
}

export const DEVICE_MOCKUPS: Readonly<Record<DeviceMockupId, DeviceMockup>> = Object.freeze({
  'iphone-15': {
    id: 'iphone-15',
    name: 'iPhone 15',
    width: 390,
    height: 844,
    cornerRadius: 55,
    bezelColor: '#1a1a1a',
    bezelWidth: 10,
    notch: { width: 120, height: 30, radius: 18 },
    screen: { x: 10, y: 10, width: 370, height: 824 },
  },
  'iphone-15-pro': {
    id: 'iphone-15-pro',
    name: 'iPhone 15 Pro',
    width: 393,
    height: 852,
    cornerRadius: 55,
    bezelColor: '#2a2a2c',
    bezelWidth: 10,
    notch: { width: 124, height: 32, radius: 18 },
    screen: { x: 10, y: 10, width: 373, height: 832 },
  },
  'iphone-17-pro': {
    id: 'iphone-17-pro',
    name: 'iPhone 17 Pro',
    width: 402,
    height: 874,
    cornerRadius: 58,
    bezelColor: '#3a3a3c',
    bezelWidth: 9,
    notch: { width: 126, height: 34, radius: 20 },
    screen: { x: 9, y: 9, width: 384, height: 856 },
  },
  'pixel-8': {
    id: 'pixel-8',
    name: 'Pixel 8',
    width: 412,
    height: 892,
    cornerRadius: 40,
    bezelColor: '#1a1a1a',
    bezelWidth: 8,
    screen: { x: 8, y: 8, width: 396, height: 876 },
  },
  'ipad-pro': {
    id: 'ipad-pro',
    name: 'iPad Pro',
    width: 1024,
    height: 1366,
    cornerRadius: 36,
    bezelColor: '#1a1a1a',
    bezelWidth: 14,
    screen: { x: 14, y: 14, width: 996, height: 1338 },
  },
  'macbook-pro': {
    id: 'macbook-pro',
    name: 'MacBook Pro',
    width: 1000,
    height: 646,
    cornerRadius: 24,
    bezelColor: '#1a1a1a',
    bezelWidth: 14,
    notch: { width: 150, height: 20, radius: 8 },
    screen: { x: 14, y: 14, width: 972, height: 618 },
    base: { width: 1180, height: 26, color: '#b8bcc4', hingeWidth: 220 },
  },
})

/** The mockup of a stored id, or undefined for an id this version cannot draw. */
export function findMockup(id: string | undefined): DeviceMockup | undefined {
  return id !== undefined && Object.hasOwn(DEVICE_MOCKUPS, id) ? DEVICE_MOCKUPS[id as DeviceMockupId] : undefined
}
