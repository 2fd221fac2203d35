#pragma once
// File paths from pages: base folders, normalisation and the fs scope check.
#include "src/lib/app_handle.hpp"
#include "src/lib/result.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::plugins {

// The folder a base-directory name stands for ("AppData", "Temp", "Home", …), or nothing if unknown.
std::optional<std::filesystem::path> base_directory(const AppPaths& paths, const std::string& name);

// Replaces a leading "$APPDATA", "$HOME", … in a scope pattern with its folder.
std::optional<std::string> expand_variables(const AppPaths& paths, const std::string& pattern);

// Glob over absolute paths: `*` matches within one component; a `**` component matches one or more
// components (so "X/**" matches everything strictly below X, never X itself).
bool path_glob_match(const std::string& pattern, const std::string& path);

// Lexical normalisation of an absolute path ("." and repeated slashes removed).
std::string normalize_absolute(const std::string& path);

class PathScope {
 public:
  PathScope(const AppPaths& paths, const std::vector<std::string>& patterns);

  // The absolute path a page names (relative to `base_dir` when given), once it is allowed:
  // no `..` component, and both its normalised form and its real location (symlinks followed)
  // lie in the scope. Otherwise "forbidden path: <path>".
  Result<std::filesystem::path> check(const std::string& path, const std::optional<std::string>& base_dir) const;
  bool allows(const std::filesystem::path& absolute) const;
  // True when the path as written, or where it really leads, lies in the scope: a page of that scope
  // could have put there whatever is found now.
  bool reaches(const std::filesystem::path& absolute) const;

 private:
  bool in_scope(const std::string& path) const;
  std::vector<std::string> patterns_;  // expanded, both lexical and real forms of each base folder
  const AppPaths& paths_;
};

}  // namespace vellorand::plugins
