/** The page colour with three soft glows and a faint grid that fades out from the top centre. */
export function PageBackdrop() {
  return (
    <div aria-hidden className="pointer-events-none fixed inset-0 -z-10 bg-[var(--bg-0)]">
      <div
        className="absolute inset-0"
        style={{
          background:
            'radial-gradient(ellipse 50% 40% at 12% -5%, rgba(56,189,248,0.10), transparent 60%), radial-gradient(ellipse 45% 35% at 95% 5%, rgba(139,92,246,0.08), transparent 65%), radial-gradient(ellipse 60% 40% at 50% 110%, rgba(244,114,182,0.06), transparent 70%)',
        }}
      />
      <div
        className="absolute inset-0 opacity-[0.025]"
        style={{
          backgroundImage: 'linear-gradient(to right, white 1px, transparent 1px), linear-gradient(to bottom, white 1px, transparent 1px)',
          backgroundSize: '48px 48px',
          maskImage: 'radial-gradient(ellipse 80% 60% at 50% 0%, black, transparent 70%)',
        }}
      />
    </div>
  )
}
