/*
 * Lists a compositor's monitors over a short-lived connection of its own. query_outputs connects,
 * the registry listener binds each wl_output global into a Bound, and the output listener fills
 * that record as events arrive. Two round trips must finish before the records are read; then the
 * proxies are released and the connection is closed.
 */
#include "src/screen_record/wl_outputs.hpp"

#include <wayland-client.h>

#include <algorithm>
#include <memory>

namespace vellorand::screen_record::wl {
namespace {

// Its address is the listener's data pointer, so each one sits in its own heap block and stays put
// while the vector grows.
struct Bound {
  wl_output* proxy = nullptr;
  Output output;
};

// The handlers stand in the protocol's event order: geometry, mode, done, scale, name,
// description.
const wl_output_listener kOutputListener = {
    [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char* model,
       int32_t) {
      auto* out = &static_cast<Bound*>(data)->output;
      out->x = x, out->y = y;
      // The model only fills in until a name event, which overwrites it.
      if (out->name.empty() && model) out->name = model;
    },
    [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
      if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
      auto* out = &static_cast<Bound*>(data)->output;
      out->width_px = static_cast<uint32_t>(std::max(width, 0));
      out->height_px = static_cast<uint32_t>(std::max(height, 0));
    },
    [](void*, wl_output*) {},
    [](void* data, wl_output*, int32_t factor) { static_cast<Bound*>(data)->output.scale = std::max(factor, 1); },
    [](void* data, wl_output*, const char* name) { static_cast<Bound*>(data)->output.name = name ? name : ""; },
    [](void*, wl_output*, const char*) {},
};

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
      if (std::string(interface) != wl_output_interface.name) return;
      auto* outputs = static_cast<std::vector<std::unique_ptr<Bound>>*>(data);
      auto bound = std::make_unique<Bound>();
      bound->output.id = name;
      // Binding at version 4 at most keeps the compositor to events the six handlers cover; a
      // version 2 global is bound at 2.
      bound->proxy = static_cast<wl_output*>(
          wl_registry_bind(registry, name, &wl_output_interface, std::min<uint32_t>(version, 4)));
      wl_output_add_listener(bound->proxy, &kOutputListener, bound.get());
      outputs->push_back(std::move(bound));
    },
    [](void*, wl_registry*, uint32_t) {},
};

}  // namespace

std::vector<Output> query_outputs() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return {};
  std::vector<std::unique_ptr<Bound>> bound;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &bound);
  // The first round trip announces the globals, the second their outputs' descriptions.
  wl_display_roundtrip(display);
  wl_display_roundtrip(display);
  std::vector<Output> out;
  for (auto& b : bound) {
    // An output that reported no current mode still has size 0 and is left out, but its proxy is
    // freed all the same.
    if (b->output.width_px > 0 && b->output.height_px > 0) out.push_back(b->output);
    if (wl_output_get_version(b->proxy) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
      wl_output_release(b->proxy);
    else
      wl_output_destroy(b->proxy);
  }
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return out;
}

}  // namespace vellorand::screen_record::wl
