#pragma once
// Frames of a screen cast's PipeWire stream as a FrameSource: the newest picture the compositor
// sent, cropped to the recorded region, in the BGRA rows the encoder reads.
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/portal_screencast.hpp"

#include <functional>
#include <memory>

namespace vellorand::screen_record::pipewire {

// Where the stream's cursor is, as fractions of the stream's width and height (0 to 1).
using CursorSink = std::function<void(double fx, double fy)>;

// Opens the cast's stream and waits for its first picture. `region` is in the pixels of a monitor
// `monitor_width_px` × `monitor_height_px` wide; it is scaled when the stream's size differs. The
// source keeps the cast open for as long as it lives. Errors: "NotSupported".
Result<std::unique_ptr<FrameSource>> open_frame_source(std::unique_ptr<portal::ScreenCast> cast,
                                                       const PixelRect& region, uint32_t monitor_width_px,
                                                       uint32_t monitor_height_px, CursorSink on_cursor);

}  // namespace vellorand::screen_record::pipewire
