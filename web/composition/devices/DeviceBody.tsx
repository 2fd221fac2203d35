import type { ReactNode } from 'react'
import type { DeviceMockup } from './deviceMockups'

export interface DeviceBodyProps {
  mockup: DeviceMockup
  /** Drawn without a 3D context: no slices to stack, nothing turned away from the camera. */
  flat: boolean
  shadow: string
  lidTransform: string | undefined
  sliceColors: string[]
  hideNotch: boolean
  /** What the screen shows. */
  children?: ReactNode
}

/** The body of a device at its natural size: depth slices, bezel, screen and notch. */
export function DeviceBody({ mockup: m, flat, shadow, lidTransform, sliceColors, hideNotch, children }: DeviceBodyProps) {
  return (
    <div style={{ position: 'relative', width: m.width, height: m.height, transformStyle: flat ? undefined : 'preserve-3d', flexShrink: 0 }}>
      {sliceColors.map((color, i) => (
        <div
          key={i}
          style={{
            position: 'absolute',
            inset: 0,
            borderRadius: m.cornerRadius,
            background: color,
            transform: `translateZ(${-(i + 1)}px)`,
            backfaceVisibility: 'hidden',
          }}
        />
      ))}
      <div
        data-device-body=""
        style={{
          position: 'absolute',
          inset: 0,
          background: m.bezelColor,
          borderRadius: m.cornerRadius,
          overflow: 'hidden',
          boxShadow: shadow,
          transformOrigin: 'bottom center',
          transform: lidTransform,
          transformStyle: flat ? undefined : 'preserve-3d',
          backfaceVisibility: flat ? undefined : 'hidden',
        }}
      >
        <div
          data-device-screen=""
          style={{
            position: 'absolute',
            left: m.screen.x,
            top: m.screen.y,
            width: m.screen.width,
            height: m.screen.height,
            borderRadius: m.cornerRadius - m.bezelWidth,
            overflow: 'hidden',
            background: '#000',
          }}
        >
          {children}
        </div>
        {m.notch && !hideNotch && (
          <div
            data-device-notch=""
            style={{
              position: 'absolute',
              top: m.bezelWidth + 4,
              left: '50%',
              transform: 'translateX(-50%)',
              width: m.notch.width,
              height: m.notch.height,
              borderRadius: m.notch.radius,
              background: '#000',
              zIndex: 2,
            }}
          />
        )}
      </div>
    </div>
  )
}

/** A laptop's keyboard base under the body, with its hinge mark. */
export function LaptopBase({ base }: { base: NonNullable<DeviceMockup['base']> }) {
  return (
    <div
      data-device-base=""
      style={{
        position: 'relative',
        width: base.width,
        height: base.height,
        marginTop: -1,
        background: base.color,
        borderRadius: '0 0 12px 12px',
        boxShadow: 'inset 0 3px 5px rgba(0,0,0,0.25)',
        flexShrink: 0,
      }}
    >
      <div
        style={{
          position: 'absolute',
          top: 0,
          left: '50%',
          transform: 'translateX(-50%)',
          width: base.hingeWidth,
          height: 6,
          borderRadius: 4,
          background: 'rgba(0,0,0,0.35)',
        }}
      />
    </div>
  )
}
