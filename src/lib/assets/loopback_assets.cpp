#include "src/lib/assets/loopback_assets.hpp"

#include <sys/random.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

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

bool from_app_pages(const LoopbackRequest& request, const std::string& page_origin) {
  // Media elements send neither header; a page of another origin always sends at least one of them.
  if (request.origin && *request.origin != page_origin) return false;
  if (request.referer && origin_of(*request.referer) != page_origin) return false;
  return true;
}

void add_cors(AssetResponse& response, const std::string& page_origin) {
  response.headers.emplace_back("Access-Control-Allow-Origin", page_origin);
  response.headers.emplace_back("Access-Control-Expose-Headers", "Content-Range, Accept-Ranges, Content-Length");
  response.headers.emplace_back("Vary", "Origin");
}

}  // namespace

std::string make_loopback_token() {
  unsigned char bytes[32];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n < 0) throw std::runtime_error("no random bytes for the asset server's token");
    filled += size_t(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

AssetResponse serve_loopback_asset(const LoopbackRequest& request, const LoopbackGate& gate) {
  AssetResponse refused;
  refused.status = 403;
  std::string_view path = request.path;
  if (gate.token.empty() || !path.starts_with('/')) return refused;
  path.remove_prefix(1);
  auto slash = path.find('/');
  if (slash == std::string_view::npos || !same_secret(path.substr(0, slash), gate.token)) return refused;
  if (!from_app_pages(request, gate.page_origin)) return refused;

  if (request.method == "OPTIONS") {
    AssetResponse preflight;
    preflight.status = 204;
    add_cors(preflight, gate.page_origin);
    preflight.headers.emplace_back("Access-Control-Allow-Methods", "GET, HEAD");
    preflight.headers.emplace_back("Access-Control-Allow-Headers", "Range");
    return preflight;
  }
  if (request.method != "GET" && request.method != "HEAD") {
    AssetResponse wrong_method;
    wrong_method.status = 405;
    wrong_method.headers.emplace_back("Allow", "GET, HEAD, OPTIONS");
    return wrong_method;
  }
  // One range is answered to its end: GStreamer's web source reads the end of a range answer as
  // the end of the file and never asks for the rest, so a cut answer ends playback early after a
  // seek. The body is a slice of the mapped file, so a long range costs no memory.
  AssetResponse response =
      serve_asset(path.substr(slash + 1), gate.scope, request.range, std::numeric_limits<uint64_t>::max());
  add_cors(response, gate.page_origin);
  return response;
}

}  // namespace vellorand::assets
