#pragma once
// The asset protocol answered over loopback HTTP for the desktop app's media: WebKitGTK plays
// <video>/<audio> only from http(s) and blob: addresses, never from a custom scheme. Every path
// starts with a per-run secret, and only the app's own pages may ask.
#include "src/lib/assets/asset_protocol.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellorand::assets {

// A fresh secret for one run: 32 random bytes from the kernel as 64 hex digits. Any thread.
std::string make_loopback_token();

struct LoopbackRequest {
  std::string_view method;  // "GET", "HEAD", "OPTIONS", …
  std::string_view path;    // "/<token>/<encoded absolute path>"
  std::optional<std::string> origin;
  std::optional<std::string> referer;
  std::optional<std::string> range;
};

struct LoopbackGate {
  std::string token;
  std::string page_origin;  // "vellorand://localhost"
  std::vector<std::string> scope;
};

// 403 without the token, with a wrong one, or from another origin than the app's pages; otherwise
// the asset protocol's own answer (scope checks, byte ranges; one range answered whole), with the
// CORS headers the pages' `fetch` and `crossorigin` media need. Any thread.
AssetResponse serve_loopback_asset(const LoopbackRequest& request, const LoopbackGate& gate);

}  // namespace vellorand::assets
