#pragma once
// The monitors of a Wayland compositor, as its wl_output globals describe them.
#include <cstdint>
#include <string>
#include <vector>

namespace vellorand::screen_record::wl {

struct Output {
  uint32_t id = 0;  // the global's name: stable while the compositor runs
  std::string name;
  int32_t x = 0, y = 0;                  // position in the compositor's logical space
  uint32_t width_px = 0, height_px = 0;  // the current mode
  int32_t scale = 1;
};

// The outputs of $WAYLAND_DISPLAY in the compositor's order; empty when it cannot be reached.
std::vector<Output> query_outputs();

}  // namespace vellorand::screen_record::wl
