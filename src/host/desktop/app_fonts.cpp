/*
 * Directs font lookup to the shipped files in two independent steps: an environment variable that
 * fontconfig reads, and family names from a JSON file that are copied into a web view's settings.
 * When either step finds nothing to use, it reports that and leaves the existing fonts in place.
 */
#include "src/host/desktop/app_fonts.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace vellorand::host {

fs::path app_font_folder(const fs::path& resource_folder) { return resource_folder / "resources" / "fonts"; }

bool use_app_fonts(const fs::path& resource_folder) {
  std::error_code ec;
  // `canonical` fails for a missing file, so it doubles as the existence check, and its absolute
  // result holds whatever the working directory is.
  const fs::path config = fs::canonical(app_font_folder(resource_folder) / "fonts.conf", ec);
  if (ec) return false;
  return setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
}

std::optional<GenericFonts> read_generic_fonts(const fs::path& resource_folder) {
  std::ifstream in(app_font_folder(resource_folder) / "families.json");
  if (!in) return std::nullopt;
  // With exceptions off, malformed text parses to a discarded value, which is not an object
  // either, so one check covers both.
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  auto field = [&](const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  return GenericFonts{field("standard"), field("sansSerif"), field("serif"),     field("fixed"),
                      field("cursive"),  field("fantasy"),   field("pictograph")};
}

void apply_generic_fonts(WebKitSettings* settings, const GenericFonts& fonts) {
  const std::pair<const std::string*, void (*)(WebKitSettings*, const gchar*)> setters[] = {
      {&fonts.standard, webkit_settings_set_default_font_family},
      {&fonts.sans_serif, webkit_settings_set_sans_serif_font_family},
      {&fonts.serif, webkit_settings_set_serif_font_family},
      {&fonts.fixed, webkit_settings_set_monospace_font_family},
      {&fonts.cursive, webkit_settings_set_cursive_font_family},
      {&fonts.fantasy, webkit_settings_set_fantasy_font_family},
      {&fonts.pictograph, webkit_settings_set_pictograph_font_family},
  };
  // An empty name marks a key that was missing or not a string; skipping it keeps the engine's own
  // family.
  for (const auto& [family, set] : setters)
    if (!family->empty()) set(settings, family->c_str());
}

}  // namespace vellorand::host
