/*
 * Decides whether a path named by a page lies in a configured set of glob patterns. Patterns begin
 * with a folder variable, which is expanded when a PathScope is built; the checks then work on
 * plain absolute patterns. A path is first made absolute and refused if it holds "..", then
 * matched both as written and at the place real_location reports for it. The matcher splits
 * pattern and path into components and compares them recursively, so a single star cannot reach
 * across a slash.
 */
#include "src/lib/plugins/path_scope.hpp"

#include "src/lib/real_location.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <sstream>

namespace vellorand::plugins {
namespace fs = std::filesystem;
namespace {

// Empty pieces vanish, so "/a//b/" gives "a" and "b". The leading slash is lost as well, so a
// caller that needs an absolute path must test for it before the split.
std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '/'))
    if (!part.empty()) out.push_back(part);
  return out;
}

// `*` within one component.
bool component_match(const std::string& pattern, const std::string& text, std::size_t p = 0, std::size_t s = 0) {
  for (; p < pattern.size(); ++p, ++s) {
    if (pattern[p] == '*') {
      // The star takes zero or more characters, and each split point is tried until the rest of
      // the pattern fits. For "*.txt" against "a.txt", k = 0 fails on 'a' and k = 1 succeeds.
      for (std::size_t k = s; k <= text.size(); ++k)
        if (component_match(pattern, text, p + 1, k)) return true;
      return false;
    }
    if (s >= text.size() || pattern[p] != text[s]) return false;
  }
  // The pattern is used up here; text left over means no match, so "a" does not match "ab".
  return s == text.size();
}

bool parts_match(const std::vector<std::string>& pat, std::size_t i, const std::vector<std::string>& path,
                 std::size_t j) {
  if (i == pat.size()) return j == path.size();
  if (pat[i] == "**") {
    for (std::size_t k = j + 1; k <= path.size(); ++k)
      if (parts_match(pat, i + 1, path, k)) return true;
    return false;
  }
  return j < path.size() && component_match(pat[i], path[j]) && parts_match(pat, i + 1, path, j + 1);
}

// Compares whole components, so a name such as "a..b" is not caught.
bool has_dotdot(const std::string& path) {
  for (const auto& c : components(path))
    if (c == "..") return true;
  return false;
}

}  // namespace

std::optional<fs::path> base_directory(const AppPaths& paths, const std::string& name) {
  if (name == "AppData") return paths.app_data;
  if (name == "AppLocalData") return paths.app_local_data;
  if (name == "AppCache") return paths.app_cache;
  if (name == "Temp") return paths.temp;
  if (name == "Resource") return paths.resource;
  if (name == "Home") return paths.home;
  if (name == "Desktop") return paths.desktop;
  if (name == "Download") return paths.download;
  return std::nullopt;
}

std::optional<std::string> expand_variables(const AppPaths& paths, const std::string& pattern) {
  static const std::pair<const char*, const char*> vars[] = {
      {"$APPLOCALDATA", "AppLocalData"}, {"$APPCACHE", "AppCache"}, {"$APPDATA", "AppData"}, {"$TEMP", "Temp"},
      {"$RESOURCE", "Resource"},         {"$HOME", "Home"},         {"$DESKTOP", "Desktop"}, {"$DOWNLOAD", "Download"},
  };
  for (const auto& [var, name] : vars) {
    std::string v(var);
    // The variable must end the pattern or be followed by '/', otherwise "$APPDATAX" would count
    // as "$APPDATA".
    if (pattern.compare(0, v.size(), v) == 0 && (pattern.size() == v.size() || pattern[v.size()] == '/')) {
      auto base = base_directory(paths, name);
      if (!base || base->empty()) return std::nullopt;
      return normalize_absolute(base->string() + pattern.substr(v.size()));
    }
  }
  return std::nullopt;
}

bool path_glob_match(const std::string& pattern, const std::string& path) {
  if (pattern.empty() || pattern[0] != '/' || path.empty() || path[0] != '/') return false;
  return parts_match(components(pattern), 0, components(path), 0);
}

// A ".." stays in place: removing it by text alone could name a different folder when the
// component before it is a symlink.
std::string normalize_absolute(const std::string& path) {
  std::string out;
  for (const auto& c : components(path)) {
    if (c == ".") continue;
    out += '/';
    out += c;
  }
  return out.empty() ? "/" : out;
}

// Keeps a reference to `paths`, which must outlive this object. Patterns that do not expand are
// skipped and so allow nothing.
PathScope::PathScope(const AppPaths& paths, const std::vector<std::string>& patterns) : paths_(paths) {
  for (const auto& p : patterns) {
    auto expanded = expand_variables(paths, p);
    if (!expanded) continue;
    patterns_.push_back(*expanded);
    // A base folder reached through a symlink (/tmp → /private/tmp, a linked home) also matches in its real form.
    std::string literal = expanded->substr(0, expanded->find('*'));
    std::string real = real_location(literal);
    if (!real.empty() && real != normalize_absolute(literal)) {
      // Measured on the normalised literal, which has lost its trailing slash, so that the slash
      // stays at the front of `rest`.
      std::string rest = expanded->substr(normalize_absolute(literal).size());
      patterns_.push_back(real + rest);
    }
  }
}

bool PathScope::in_scope(const std::string& path) const {
  for (const auto& pattern : patterns_)
    if (path_glob_match(pattern, path)) return true;
  return false;
}

// Both forms must match, because the written one alone would let a symlink inside the scope lead
// out of it. A path with no real location is refused.
bool PathScope::allows(const fs::path& absolute) const {
  const std::string lexical = normalize_absolute(absolute.string());
  const std::string real = real_location(lexical);
  if (real.empty()) return false;
  return in_scope(lexical) && in_scope(real);
}

// Either form is enough here, unlike in allows, because check_browsers refuses whatever this
// reports.
bool PathScope::reaches(const fs::path& absolute) const {
  const std::string lexical = normalize_absolute(absolute.string());
  const std::string real = real_location(lexical);
  return in_scope(lexical) || (!real.empty() && in_scope(real));
}

Result<fs::path> PathScope::check(const std::string& path, const std::optional<std::string>& base_dir) const {
  std::string full = path;
  if (base_dir) {
    auto base = base_directory(paths_, *base_dir);
    if (!base) return Error{"unknown base directory: " + *base_dir};
    // An absolute path ignores the base folder, though an unknown base name has already failed
    // above.
    if (path.empty() || path[0] != '/') full = base->string() + "/" + path;
  }
  Error forbidden{"forbidden path: " + full};
  // A NUL would end the path early in system calls, which would then act on less than was checked.
  // The ".." test has to be made here because normalising does not remove such components.
  if (full.empty() || full[0] != '/' || full.size() > kMaxPathBytes || full.find('\0') != std::string::npos ||
      has_dotdot(full))
    return forbidden;
  if (!allows(full)) return forbidden;
  // The caller gets the path as written, normalised, not the symlink target.
  return fs::path(normalize_absolute(full));
}

}  // namespace vellorand::plugins
