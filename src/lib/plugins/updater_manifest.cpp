/*
 * Turns an update server's JSON answer into an Offer and compares version numbers. parse_manifest
 * screens the raw bytes, parses them, copies five text fields and checks the version last;
 * newer_release orders two versions. Both rely on release() to refuse a version with a suffix, and
 * a bad manifest comes back as an Error value.
 */
#include "src/lib/plugins/updater_manifest.hpp"

#include "configuration/app_config.hpp"
#include "src/lib/ipc/json_depth.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <tuple>

namespace vellorand::updater {
namespace {

// "MAJOR.MINOR.PATCH" alone: an update never installs a pre-release or a build with a suffix.
std::optional<config::SemVer> release(const std::string& text) {
  if (text.find_first_of("-+") != std::string::npos) return std::nullopt;
  return config::parse_semver(text);
}

}  // namespace

bool newer_release(const std::string& offered, const std::string& current) {
  auto a = release(offered);
  auto b = config::parse_semver(current);
  if (!a || !b) return false;
  // Major decides first, then minor, then patch: 1.4.0 beats 1.3.9, and equal triples give false.
  return std::tie(a->major, a->minor, a->patch) > std::tie(b->major, b->minor, b->patch);
}

Result<Offer> parse_manifest(const std::string& body) {
  Error not_manifest = err("the update server answered something that is not an update manifest");
  // The parser would stop at a NUL byte and take what came before it for the whole answer.
  if (body.find('\0') != std::string::npos || !ipc::json_depth_within(body)) return not_manifest;
  // With exceptions turned off, malformed JSON yields a discarded value, which is no object and so
  // fails the next check just as an array does.
  auto manifest = nlohmann::json::parse(body, nullptr, false);
  if (!manifest.is_object()) return not_manifest;
  auto text = [&](const char* key, bool required) -> Result<std::string> {
    auto it = manifest.find(key);
    // A JSON null counts as a missing key: an error for a required field, empty text for an
    // optional one.
    if (it == manifest.end() || it->is_null()) {
      if (required) return err(std::string("the update manifest has no \"") + key + "\"");
      return std::string();
    }
    if (!it->is_string()) return err(std::string("the update manifest's \"") + key + "\" is not a text");
    return it->get<std::string>();
  };
  Offer offer;
  for (auto [key, field, required] : {std::tuple{"version", &offer.version, true},
                                      {"pub_date", &offer.date, false},
                                      {"notes", &offer.notes, false},
                                      {"url", &offer.url, true},
                                      {"signature", &offer.signature, true}}) {
    auto value = text(key, required);
    if (!value) return value.error();
    *field = *value;
  }
  // Checked before release(), which returns nothing for both kinds of refusal, so that each gets
  // its own message.
  if (!config::parse_semver(offer.version))
    return err("the update manifest's version \"" + offer.version + "\" is not a version");
  if (!release(offer.version))
    return err("the update manifest's version \"" + offer.version +
               "\" is a pre-release; updates install releases only");
  return offer;
}

}  // namespace vellorand::updater
