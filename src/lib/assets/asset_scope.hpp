#pragma once
// Which files the pages may load through the asset protocol (and any other server of project files).
#include <string>
#include <string_view>
#include <vector>

namespace vellorand::assets {

// `*` matches within one path segment, `**` across segments, `?` one character.
bool path_glob_match(std::string_view pattern, std::string_view path);

// The file a decoded asset path leads to, once it is allowed: absolute, no longer than the system
// allows, no `..` component, and both the path as written and its real location (symlinks
// followed) match `scope`, whose patterns hold folders with their variables already replaced.
// The real location is what should be opened. Empty when refused.
std::string asset_file_in_scope(std::string_view path, const std::vector<std::string>& scope);

}  // namespace vellorand::assets
