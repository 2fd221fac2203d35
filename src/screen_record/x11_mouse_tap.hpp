#pragma once
// A listen-only mouse tap over the X RECORD extension: sees every pointer motion and button
// transition of the server, synthetic ones included, without grabbing anything.
#include "src/screen_record/capture_platform.hpp"

namespace vellorand::screen_record::x11 {

std::unique_ptr<MouseTap> make_mouse_tap();

}  // namespace vellorand::screen_record::x11
