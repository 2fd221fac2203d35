#pragma once
// The update server's manifest and the version rules of an update.
#include "src/lib/result.hpp"

#include <string>

namespace vellorand::updater {

struct Offer {
  std::string version;
  std::string date;
  std::string notes;
  std::string url;
  std::string signature;
};

// The manifest an update server answers with HTTP 200 (see the README's Updates section). Its
// version must be a release ("1.4.0"): a pre-release or anything else is refused.
Result<Offer> parse_manifest(const std::string& body);

// True when `offered` is a release version newer than `current`.
bool newer_release(const std::string& offered, const std::string& current);

}  // namespace vellorand::updater
