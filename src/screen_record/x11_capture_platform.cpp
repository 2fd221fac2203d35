// The recorder's X11 layer: RandR monitors, MIT-SHM capture and a RECORD mouse tap on $DISPLAY.
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/x11_connection.hpp"
#include "src/screen_record/x11_frame_source.hpp"
#include "src/screen_record/x11_mouse_tap.hpp"

#include <algorithm>

namespace vellorand::screen_record {
namespace {

const x11::Monitor* primary_of(const std::vector<x11::Monitor>& monitors) {
  auto it = std::find_if(monitors.begin(), monitors.end(), [](const x11::Monitor& m) { return m.primary; });
  return it == monitors.end() ? nullptr : &*it;
}

class X11CapturePlatform final : public CapturePlatform {
 public:
  std::vector<DisplayTarget> displays() override {
    auto sc = x11::connect_screen();
    auto monitors = x11::query_monitors(sc);
    const x11::Monitor* primary = primary_of(monitors);
    std::vector<DisplayTarget> out;
    for (const auto& m : monitors) {
      // X11 has one pixel per point; the global space starts at the primary monitor's corner.
      out.push_back(DisplayTarget{m.id, m.name, static_cast<double>(m.x - primary->x),
                                  static_cast<double>(m.y - primary->y), static_cast<double>(m.width),
                                  static_cast<double>(m.height), m.width, m.height, m.primary});
    }
    return out;
  }

  // X11 grants every client of the server the right to read the screen.
  bool capture_access_granted() override { return true; }
  bool request_capture_access() override { return true; }

  Result<std::unique_ptr<FrameSource>> start_capture(const DisplayTarget& display, const PixelRect& region) override {
    auto sc = x11::connect_screen();
    auto monitors = x11::query_monitors(sc);
    const x11::Monitor* primary = primary_of(monitors);
    if (!primary) return err("NotSupported");
    const auto x = static_cast<int32_t>(display.x) + primary->x + region.x;
    const auto y = static_cast<int32_t>(display.y) + primary->y + region.y;
    return x11::open_frame_source(std::move(sc), x, y, region.width, region.height);
  }

  std::unique_ptr<MouseTap> mouse_tap() override { return x11::make_mouse_tap(); }
};

}  // namespace

std::shared_ptr<CapturePlatform> x11_capture_platform() { return std::make_shared<X11CapturePlatform>(); }

}  // namespace vellorand::screen_record
