#pragma once
// Response bodies handed to GLib without copying.
#include "src/lib/assets/body.hpp"

#include <glib.h>

namespace vellorand {

// GBytes viewing `body` and keeping its owner alive for as long as GLib holds the bytes.
inline GBytes* bytes_of(const assets::Body& body) {
  if (!body.owner) return g_bytes_new_static(body.bytes.data(), body.bytes.size());
  auto* owner = new std::shared_ptr<const void>(body.owner);
  return g_bytes_new_with_free_func(
      body.bytes.data(), body.bytes.size(), [](gpointer p) { delete static_cast<std::shared_ptr<const void>*>(p); },
      owner);
}

}  // namespace vellorand
