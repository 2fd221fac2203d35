// A window for desktop tests to click on: it sits at the geometry given on the command line (above
// everything, no window manager needed) and changes its colour with each button press, so a
// recording shows where and when the clicks landed. Prints "ready" once it is on screen; ends on
// SIGTERM.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Red, green, blue, yellow: far apart after any video encoder's rounding.
constexpr std::array<uint32_t, 4> kColours = {0xd82828, 0x28d828, 0x2828d8, 0xd8d828};

int parse(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  size_t colour = 0;
  const uint32_t values[] = {kColours[colour], 1, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<int16_t>(parse(argv[1])),
                    static_cast<int16_t>(parse(argv[2])), static_cast<uint16_t>(parse(argv[3])),
                    static_cast<uint16_t>(parse(argv[4])), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  const std::string title = "Click target";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(title.size()), title.data());
  xcb_map_window(c, window);
  xcb_flush(c);
  bool announced = false;
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) {
      colour = (colour + 1) % kColours.size();
      xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXEL, &kColours[colour]);
      xcb_clear_area(c, 0, window, 0, 0, 0, 0);
      xcb_flush(c);
    } else if (type == XCB_EXPOSE && !announced) {
      announced = true;
      std::printf("ready\n");
      std::fflush(stdout);
    }
    std::free(event);
  }
  xcb_disconnect(c);
  return 0;
}
