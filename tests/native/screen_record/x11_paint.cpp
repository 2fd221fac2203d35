#include "x11_paint.hpp"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace vellorand::screen_record::testing {

bool paint_root_window(unsigned long rgb) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t pixel = static_cast<uint32_t>(rgb);
  xcb_change_window_attributes(c, s->root, XCB_CW_BACK_PIXEL, &pixel);
  xcb_generic_error_t* error = xcb_request_check(c, xcb_clear_area_checked(c, 0, s->root, 0, 0, 0, 0));
  const bool ok = error == nullptr;
  std::free(error);
  xcb_disconnect(c);
  return ok;
}

}  // namespace vellorand::screen_record::testing
