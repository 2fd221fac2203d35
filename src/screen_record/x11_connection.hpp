#pragma once
// Small owners for xcb connections and replies, and the monitor list of a screen.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vellorand::screen_record::x11 {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// A connection to $DISPLAY and its default screen; empty when the server cannot be reached.
struct ScreenConnection {
  Connection conn;
  xcb_screen_t* screen = nullptr;
  explicit operator bool() const { return conn && screen; }
};
ScreenConnection connect_screen();

// A monitor in root-window pixels.
struct Monitor {
  uint32_t id = 0;
  std::string name;
  int32_t x = 0, y = 0;
  uint32_t width = 0, height = 0;
  bool primary = false;
};

// The active RandR monitors in the server's order, exactly one of them primary; the whole root
// window as one monitor when RandR cannot tell.
std::vector<Monitor> query_monitors(const ScreenConnection& sc);

}  // namespace vellorand::screen_record::x11
