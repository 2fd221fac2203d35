#pragma once
// A request of the asset protocol on a libsoup server (the test host, the desktop app's media
// server), answered through the asset front door.
#include "src/lib/assets/asset_request.hpp"

#include <libsoup/soup.h>

#include <string_view>

namespace vellorand::host {

// `path` is the request's path after the server's own prefix, still percent-encoded. Main thread.
void answer_asset_message(SoupServerMessage* msg, std::string_view path, const assets::AssetServer& server);

}  // namespace vellorand::host
