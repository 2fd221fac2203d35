#pragma once
// The application's font folder, <resource folder>/resources/fonts: the shipped font files, the
// fontconfig file that maps the text styles' font names onto them, and families.json with the
// faces behind the CSS generic families.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vellorand::host {

struct GenericFonts {
  std::string standard, sans_serif, serif, fixed, cursive, fantasy, pictograph;
};

std::filesystem::path app_font_folder(const std::filesystem::path& resource_folder);

// Points fontconfig at the folder's configuration for this process and the web processes it
// starts, whatever the environment said. Call before GTK or WebKit load a font. False when the
// folder is not there (the system's fonts are used as they are).
bool use_app_fonts(const std::filesystem::path& resource_folder);

// The generic families of families.json; nothing when the file is missing or unreadable.
std::optional<GenericFonts> read_generic_fonts(const std::filesystem::path& resource_folder);

void apply_generic_fonts(WebKitSettings* settings, const GenericFonts& fonts);

}  // namespace vellorand::host
