// The table assembled into this executable (see embedded_pack.S).
#include "src/lib/assets/embedded_assets.hpp"

#include <cstdio>
#include <cstdlib>

extern "C" const char vellorand_asset_pack_start[];
extern "C" const char vellorand_asset_pack_end[];

namespace vellorand::assets {

const EmbeddedAssets& EmbeddedAssets::linked() {
  static const EmbeddedAssets table = [] {
    std::string_view data(vellorand_asset_pack_start, size_t(vellorand_asset_pack_end - vellorand_asset_pack_start));
    auto opened = open(data);
    if (!opened) {
      // A damaged table is a build defect; serve nothing rather than read outside it.
      std::fprintf(stderr, "embedded asset table unusable: %s\n", opened.error().text.c_str());
      return EmbeddedAssets();
    }
    return opened.value();
  }();
  return table;
}

}  // namespace vellorand::assets
