#pragma once
// What the recorder needs from the windowing system: displays, the capture permission, a frame
// source and a mouse tap. The X11 and the Wayland layers implement it; tests put a fake in its place.
#include "src/lib/result.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vellorand::screen_record {

// One display as the windowing system reports it. Bounds are in global logical points (origin at
// the primary display's top-left corner), sizes also in pixels.
struct DisplayTarget {
  uint32_t id = 0;
  std::string name;  // empty when the system has none
  double x = 0, y = 0, width = 0, height = 0;
  uint32_t width_px = 0, height_px = 0;
  bool primary = false;
};

// A rectangle of pixels relative to a display's top-left corner.
struct PixelRect {
  int32_t x = 0, y = 0;
  uint32_t width = 0, height = 0;
};

// A started capture of one region. Used by one thread at a time (the frame pump after start).
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual uint32_t width() const = 0;
  virtual uint32_t height() const = 0;
  // Captures the region now: tightly packed BGRA rows of width × 4 bytes, valid until the next
  // call. Empty when the picture cannot be read (the display went away).
  virtual std::span<const uint8_t> grab() = 0;
  // True only when the source can prove that nothing in the region changed since the last grab()
  // that returned a picture (so that picture is still the screen's); false when it cannot tell.
  virtual bool unchanged_since_grab() { return false; }
};

// One mouse event in global logical points; `button` is the X11 button number (1 left, 2 middle,
// 3 right, 4 to 7 the scroll wheel, 8 and up the side buttons).
struct MouseEvent {
  enum class Kind { move, down, up };
  Kind kind = Kind::move;
  unsigned button = 0;
  double x = 0, y = 0;
};

// A listen-only mouse tap, run on the recorder's input thread.
class MouseTap {
 public:
  virtual ~MouseTap() = default;
  // Input thread. False when the tap cannot be installed.
  virtual bool install() = 0;
  // Input thread. Calls `on_listening` once events are being seen, then delivers them in the
  // order they happen until stop() is called.
  virtual void run(const std::function<void()>& on_listening,
                   const std::function<void(const MouseEvent&)>& on_event) = 0;
  // Any thread, also before run() started: makes run() return soon.
  virtual void stop() = 0;
};

class CapturePlatform {
 public:
  virtual ~CapturePlatform() = default;
  // Capturable displays in the system's order; empty when none can be found.
  virtual std::vector<DisplayTarget> displays() = 0;
  virtual bool capture_access_granted() = 0;
  virtual bool request_capture_access() = 0;
  // Starts capturing `region` of `display` without the cursor. The error is the kind of failure:
  // "NotSupported" or "PermissionNotGranted".
  virtual Result<std::unique_ptr<FrameSource>> start_capture(const DisplayTarget& display, const PixelRect& region) = 0;
  virtual std::unique_ptr<MouseTap> mouse_tap() = 0;
};

// The X11 layer (XRandR monitors, MIT-SHM capture, RECORD mouse tap) on $DISPLAY.
std::shared_ptr<CapturePlatform> x11_capture_platform();

// The Wayland layer (the compositor's outputs, the desktop portal's screen cast over PipeWire, the
// cursor from the cast's metadata). The portal's restore token is kept in `restore_token_file`
// (none when empty), so that the system's picker is asked once.
std::shared_ptr<CapturePlatform> wayland_capture_platform(const std::filesystem::path& restore_token_file);

// Whether the desktop session is a Wayland one, from $XDG_SESSION_TYPE and $WAYLAND_DISPLAY: under
// Wayland an X11 client (XWayland) sees only other X11 windows, never the screen.
bool is_wayland_session(const char* session_type, const char* wayland_display);

// The layer for the session this process runs in.
std::shared_ptr<CapturePlatform> session_capture_platform(const std::filesystem::path& restore_token_file);

}  // namespace vellorand::screen_record
