#pragma once
// Paints the screen for the recorder's X11 tests.
namespace vellorand::screen_record::testing {

// Paints the root window of $DISPLAY with 0xRRGGBB, which the server shows where no window
// covers it; false when the server cannot be reached.
bool paint_root_window(unsigned long rgb);

}  // namespace vellorand::screen_record::testing

namespace vellorand::screen_record::testing {

// Keeps the screen busy: each call draws rectangles of random colours at random places.
class Scribbler {
 public:
  Scribbler();
  ~Scribbler();
  Scribbler(const Scribbler&) = delete;
  Scribbler& operator=(const Scribbler&) = delete;
  void draw(int rectangles);

 private:
  struct State;
  State* state_;
};

}  // namespace vellorand::screen_record::testing
