#pragma once
// Paints the screen for the recorder's X11 tests.
namespace vellorand::screen_record::testing {

// Paints the root window of $DISPLAY with 0xRRGGBB, which the server shows where no window
// covers it; false when the server cannot be reached.
bool paint_root_window(unsigned long rgb);

}  // namespace vellorand::screen_record::testing
