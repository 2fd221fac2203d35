/*
 * Sets up the loopback media server's rules, with a secret drawn anew from the kernel for each
 * server built.
 */
#include "src/lib/assets/loopback_assets.hpp"

#include <sys/random.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vellorand::assets {

std::string make_loopback_token() {
  unsigned char bytes[32];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    // getrandom may deliver fewer bytes than asked, so the loop continues behind those already
    // filled; a negative result throws rather than leaving a partly filled secret.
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

AssetServer loopback_asset_server(std::vector<std::string> scope, std::string page_origin) {
  return {std::move(scope), std::move(page_origin), make_loopback_token(), std::numeric_limits<uint64_t>::max()};
}

}  // namespace vellorand::assets
