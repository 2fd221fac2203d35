// Stands in for web/platform/runtime in the updater test page: the updater code believes it runs in
// the desktop shell, while the platform module itself still talks to the test host over HTTP and SSE.
export * from '../../web/platform/runtime'
export const isDesktopRuntime = () => true
