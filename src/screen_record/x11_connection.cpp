/*
 * Opens a connection to the default X screen and lists its monitors. query_monitors takes what
 * connect_screen returns, asks RandR first, falls back to the whole root window, and then settles
 * on a single primary. For a usable connection the list is therefore never empty, and callers can
 * count on finding a primary in it.
 */
#include "src/screen_record/x11_connection.hpp"

#include <xcb/randr.h>

#include <algorithm>

namespace vellorand::screen_record::x11 {

ScreenConnection connect_screen() {
  ScreenConnection sc;
  int screen_number = 0;
  Connection conn(xcb_connect(nullptr, &screen_number));
  // xcb_connect hands back an object even on failure; it must still be disconnected, which conn
  // does on return.
  if (!conn || xcb_connection_has_error(conn.get())) return sc;
  auto it = xcb_setup_roots_iterator(xcb_get_setup(conn.get()));
  for (int i = 0; it.rem > 0 && i < screen_number; ++i) xcb_screen_next(&it);
  if (it.rem == 0) return sc;
  // The screen points into setup data the connection owns, so the two travel together; both are
  // set only here, so an earlier return gives an empty result.
  sc.screen = it.data;
  sc.conn = std::move(conn);
  return sc;
}

namespace {

std::string atom_name(xcb_connection_t* c, xcb_atom_t atom) {
  Reply<xcb_get_atom_name_reply_t> r(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
  if (!r) return {};
  return std::string(xcb_get_atom_name_name(r.get()), static_cast<size_t>(xcb_get_atom_name_name_length(r.get())));
}

std::vector<Monitor> randr_monitors(const ScreenConnection& sc) {
  xcb_connection_t* c = sc.conn.get();
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_randr_id);
  if (!ext || !ext->present) return {};
  Reply<xcb_randr_query_version_reply_t> version(
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
  // GetMonitors came with RandR 1.5, so a server at 1.4 gives up here.
  if (!version || (version->major_version == 1 && version->minor_version < 5)) return {};
  // The final 1 asks for active monitors only.
  Reply<xcb_randr_get_monitors_reply_t> reply(
      xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, sc.screen->root, 1), nullptr));
  if (!reply) return {};
  std::vector<Monitor> out;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0; xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t* m = it.data;
    if (m->width == 0 || m->height == 0) continue;
    Monitor mon;
    // The first output names a monitor for as long as it is plugged in; a monitor without
    // outputs (a virtual one) is named by its name atom.
    mon.id = m->nOutput > 0 ? xcb_randr_monitor_info_outputs(m)[0] : m->name;
    mon.name = atom_name(c, m->name);
    mon.x = m->x;
    mon.y = m->y;
    mon.width = m->width;
    mon.height = m->height;
    mon.primary = m->primary != 0;
    out.push_back(std::move(mon));
  }
  return out;
}

}  // namespace

std::vector<Monitor> query_monitors(const ScreenConnection& sc) {
  if (!sc) return {};
  std::vector<Monitor> monitors = randr_monitors(sc);
  if (monitors.empty()) {
    monitors.push_back(
        Monitor{sc.screen->root, "Screen", 0, 0, sc.screen->width_in_pixels, sc.screen->height_in_pixels, true});
  }
  auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
  if (primary == monitors.end()) {
    // No primary set: the one at the root's origin, else the first.
    auto at_origin =
        std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.x == 0 && m.y == 0; });
    (at_origin != monitors.end() ? *at_origin : monitors.front()).primary = true;
  } else {
    // The first flagged monitor wins: flags of 0, 1, 1 become 0, 1, 0.
    for (auto it = std::next(primary); it != monitors.end(); ++it) it->primary = false;
  }
  return monitors;
}

}  // namespace vellorand::screen_record::x11
