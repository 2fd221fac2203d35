// What an update server sends: the manifest, the minisign signature inside it, and the version its
// trusted comment names; and the public-key text of the build setting. Parsed as the updater does;
// none of it may crash, whatever the bytes.
#include "src/lib/plugins/updater_manifest.hpp"
#include "src/lib/plugins/updater_signature.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vellorand;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)updater::parse_public_key(text);
  if (auto signature = updater::parse_signature(text)) (void)updater::signed_version(signature->trusted_comment);
  auto offer = updater::parse_manifest(text);
  if (!offer) return 0;
  (void)updater::newer_release(offer->version, "0.3.1");
  if (auto signature = updater::parse_signature(offer->signature))
    (void)updater::newer_release(updater::signed_version(signature->trusted_comment), offer->version);
  return 0;
}
