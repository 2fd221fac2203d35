// The editor keeps its player in the session's context; a benchmark reaches it through React's own
// fiber links (from the preview frame up to the provider) instead of the product exposing it.
export const EDITOR_PLAYER = `(() => {
  const el = document.querySelector('[data-preview-frame]')
  let fiber = el[Object.keys(el).find((k) => k.startsWith('__reactFiber$'))]
  while (fiber && !(fiber.memoizedProps && fiber.memoizedProps.value && fiber.memoizedProps.value.playerRef)) fiber = fiber.return
  return fiber.memoizedProps.value.playerRef.current
})()`
