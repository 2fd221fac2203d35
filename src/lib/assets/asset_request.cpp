#include "src/lib/assets/asset_request.hpp"

namespace vellorand::assets {
namespace {

// Compares without an early exit, so the time taken says nothing about how much of a guess was right.
bool same_secret(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < given.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return diff == 0;
}

// A header naming a page: its origin is everything before the third slash ("scheme://host[:port]").
std::string_view origin_of(std::string_view url) {
  auto scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return url;
  auto path_start = url.find('/', scheme_end + 3);
  return path_start == std::string_view::npos ? url : url.substr(0, path_start);
}

bool from_app_pages(const AssetRequest& request, const std::string& page_origin) {
  // Media elements send neither header; a page of another origin always sends at least one of them.
  if (request.origin && *request.origin != page_origin) return false;
  if (request.referer && origin_of(*request.referer) != page_origin) return false;
  return true;
}

void add_cors(AssetResponse& response, const std::string& page_origin) {
  if (page_origin.empty()) return;
  response.headers.emplace_back("Access-Control-Allow-Origin", page_origin);
  response.headers.emplace_back("Access-Control-Expose-Headers", "Content-Range, Accept-Ranges, Content-Length");
  response.headers.emplace_back("Vary", "Origin");
}

AssetResponse status_only(int status) {
  AssetResponse response;
  response.status = status;
  return response;
}

}  // namespace

AssetResponse answer_asset_request(const AssetRequest& request, const AssetServer& server) {
  std::string_view path = request.path;
  if (!server.token.empty()) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos || !same_secret(path.substr(0, slash), server.token)) return status_only(403);
    if (!from_app_pages(request, server.page_origin)) return status_only(403);
    path.remove_prefix(slash + 1);
  }
  if (request.method == "OPTIONS" && !server.page_origin.empty()) {
    AssetResponse preflight = status_only(204);
    add_cors(preflight, server.page_origin);
    preflight.headers.emplace_back("Access-Control-Allow-Methods", "GET, HEAD");
    preflight.headers.emplace_back("Access-Control-Allow-Headers", "Range");
    return preflight;
  }
  if (request.method != "GET" && request.method != "HEAD") {
    AssetResponse wrong_method = status_only(405);
    wrong_method.headers.emplace_back("Allow", server.page_origin.empty() ? "GET, HEAD" : "GET, HEAD, OPTIONS");
    add_cors(wrong_method, server.page_origin);
    return wrong_method;
  }
  AssetResponse response = serve_asset(path, server.scope, request.range, server.max_range_bytes);
  add_cors(response, server.page_origin);
  return response;
}

}  // namespace vellorand::assets
