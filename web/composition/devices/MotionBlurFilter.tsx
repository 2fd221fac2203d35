/** A hidden SVG defining the directional Gaussian blur that a device's outer box refers to. */
export function MotionBlurFilter({ id, blurX, blurY }: { id: string; blurX: number; blurY: number }) {
  return (
    <svg aria-hidden width={0} height={0} style={{ position: 'absolute', pointerEvents: 'none' }}>
      <filter id={id} x="-50%" y="-50%" width="200%" height="200%" colorInterpolationFilters="sRGB">
        <feGaussianBlur stdDeviation={`${blurX} ${blurY}`} edgeMode="duplicate" />
      </filter>
    </svg>
  )
}
