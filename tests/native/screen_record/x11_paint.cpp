/*
 * Draws straight onto the X root window, either as one flat colour or as a run of filled
 * rectangles. paint_root_window opens and closes a connection on each call, while a Scribbler
 * keeps one connection, graphics context and number sequence from one draw to the next. Both wait
 * for an answer from the server before they return, so their requests have been handled by then.
 */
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
  // Must come before the clear, which fills with the window's current background; setting the
  // attribute alone repaints nothing.
  xcb_change_window_attributes(c, s->root, XCB_CW_BACK_PIXEL, &pixel);
  // Zero width and height reach to the window's far edges, so this clears all of it.
  xcb_generic_error_t* error = xcb_request_check(c, xcb_clear_area_checked(c, 0, s->root, 0, 0, 0, 0));
  const bool ok = error == nullptr;
  std::free(error);
  xcb_disconnect(c);
  return ok;
}

}  // namespace vellorand::screen_record::testing

namespace vellorand::screen_record::testing {

struct Scribbler::State {
  xcb_connection_t* c = nullptr;
  xcb_screen_t* screen = nullptr;
  xcb_gcontext_t gc = 0;
  // A fixed seed makes each Scribbler repeat the same sequence.
  uint32_t seed = 12345;
  uint32_t next() { return seed = seed * 1664525u + 1013904223u; }
};

Scribbler::Scribbler() : state_(new State) {
  state_->c = xcb_connect(nullptr, nullptr);
  state_->screen = xcb_setup_roots_iterator(xcb_get_setup(state_->c)).data;
  state_->gc = xcb_generate_id(state_->c);
  xcb_create_gc(state_->c, state_->gc, state_->screen->root, 0, nullptr);
}

Scribbler::~Scribbler() {
  xcb_disconnect(state_->c);
  delete state_;
}

void Scribbler::draw(int rectangles) {
  State& s = *state_;
  const uint16_t w = s.screen->width_in_pixels, h = s.screen->height_in_pixels;
  for (int i = 0; i < rectangles; ++i) {
    const uint32_t colour = s.next() >> 8;
    xcb_change_gc(s.c, s.gc, XCB_GC_FOREGROUND, &colour);
    xcb_rectangle_t r{static_cast<int16_t>(s.next() % w), static_cast<int16_t>(s.next() % h),
                      static_cast<uint16_t>(20 + s.next() % 300), static_cast<uint16_t>(20 + s.next() % 200)};
    xcb_poly_fill_rectangle(s.c, s.screen->root, s.gc, 1, &r);
  }
  // Waits for a reply, so the server has taken in every rectangle first.
  free(xcb_get_input_focus_reply(s.c, xcb_get_input_focus(s.c), nullptr));
}

}  // namespace vellorand::screen_record::testing
