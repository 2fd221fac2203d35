/*
 * Decides whether a requested path may be served and which real file it stands for. The path is
 * first checked as text and matched against the scope, then resolved, and the resolved location is
 * matched again, so a link inside an allowed folder cannot lead to a file outside the scope.
 * Callers get the resolved location, or an empty string for a refusal of whatever kind.
 */
#include "src/lib/assets/asset_scope.hpp"

#include "src/lib/real_location.hpp"

namespace vellorand::assets {
namespace {

// Compares whole components, so "/a/../b" is caught while "/a/..b" passes.
bool has_parent_component(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// An empty scope matches nothing, so it refuses every path.
bool matches_any(const std::vector<std::string>& scope, std::string_view path) {
  for (const auto& pattern : scope)
    if (path_glob_match(pattern, path)) return true;
  return false;
}

// A pattern's folder part in its real form (a data folder reached through a linked home still
// matches the files' real locations); the pattern itself when the folder is not linked.
std::string real_pattern(const std::string& pattern) {
  size_t wildcard = pattern.find_first_of("*?");
  size_t cut = pattern.rfind('/', wildcard == std::string::npos ? pattern.size() : wildcard);
  if (cut == std::string::npos || cut == 0) return pattern;
  std::string folder = real_location(pattern.substr(0, cut));
  return folder.empty() ? pattern : folder + pattern.substr(cut);
}

}  // namespace

bool path_glob_match(std::string_view pattern, std::string_view path) {
  if (pattern.empty()) return path.empty();
  if (pattern.starts_with("**")) {
    std::string_view rest = pattern.substr(2);
    for (size_t i = 0; i <= path.size(); ++i)
      if (path_glob_match(rest, path.substr(i))) return true;
    return false;
  }
  if (pattern.front() == '*') {
    std::string_view rest = pattern.substr(1);
    for (size_t i = 0; i <= path.size(); ++i) {
      if (path_glob_match(rest, path.substr(i))) return true;
      if (i < path.size() && path[i] == '/') break;
    }
    return false;
  }
  if (path.empty()) return false;
  if (pattern.front() == '?') return path.front() != '/' && path_glob_match(pattern.substr(1), path.substr(1));
  return pattern.front() == path.front() && path_glob_match(pattern.substr(1), path.substr(1));
}

std::string asset_file_in_scope(std::string_view path, const std::vector<std::string>& scope) {
  if (path.empty() || path.front() != '/' || path.size() > kMaxPathBytes || has_parent_component(path)) return "";
  if (!matches_any(scope, path)) return "";
  std::string real = real_location(path);
  if (real.empty()) return "";
  for (const auto& pattern : scope)
    if (path_glob_match(pattern, real) || path_glob_match(real_pattern(pattern), real)) return real;
  return "";
}

}  // namespace vellorand::assets
