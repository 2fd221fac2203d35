#pragma once
// Captures a rectangle of the X11 root window as BGRA frames, through MIT-SHM when the server
// shares memory with us, else through plain GetImage.
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/x11_connection.hpp"

namespace vellorand::screen_record::x11 {

// `x`, `y`, `width`, `height` in root-window pixels; the rectangle must lie inside the root
// window. The error is "NotSupported" when the server's pixel format is not 32-bit BGRX.
Result<std::unique_ptr<FrameSource>> open_frame_source(ScreenConnection sc, int32_t x, int32_t y, uint32_t width,
                                                       uint32_t height);

}  // namespace vellorand::screen_record::x11
