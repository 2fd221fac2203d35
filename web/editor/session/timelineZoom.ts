// The timeline's zoom bounds and step, shared by its buttons and the keyboard.
export const MIN_ZOOM = 0.25
export const MAX_ZOOM = 8
/** Factor of one zoom step of the buttons and keys; the wheel steps by `WHEEL_ZOOM_STEP`. */
export const ZOOM_STEP = 1.5
