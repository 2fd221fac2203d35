#pragma once
// The one front door of the asset protocol: every server that hands project files to the pages (the
// desktop app's asset scheme, its loopback media server, the test host) answers a request here, so
// the admission rules, the methods, the range limits and the CORS headers are the same in each.
#include "src/lib/assets/asset_protocol.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellorand::assets {

struct AssetRequest {
  std::string_view method;  // "GET", "HEAD", "OPTIONS", …
  std::string_view path;    // after the server's own prefix: "[<token>/]<encoded absolute path>"
  std::optional<std::string> origin;
  std::optional<std::string> referer;
  std::optional<std::string> range;
};

// What sets one server apart from the others.
struct AssetServer {
  std::vector<std::string> scope;  // folder variables already replaced
  // The pages' origin ("vellorand://localhost") answered with CORS headers and preflights; empty
  // when only pages of the server's own origin ask.
  std::string page_origin;
  // A server any local program can reach (loopback) starts every path with this per-run secret,
  // and answers only requests from `page_origin`'s pages; empty for the others.
  std::string token;
  // The longest answer to one range: the asset scheme cuts it, the media server answers to the end.
  uint64_t max_range_bytes = kMaxRangeBytes;
};

// 403 without the token, with a wrong one, or from another origin (token servers); 204 for a
// preflight; 405 for a method other than GET and HEAD; otherwise serve_asset's answer, with the
// CORS headers of `page_origin`. The server sends the answer as it is: it never applies a Range
// header itself. Any thread.
AssetResponse answer_asset_request(const AssetRequest& request, const AssetServer& server);

}  // namespace vellorand::assets
