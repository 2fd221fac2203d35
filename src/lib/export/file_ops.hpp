#pragma once
// File-system steps shared by the export commands; errors are the system's own description.
#include "src/lib/result.hpp"

#include <filesystem>
#include <string>

namespace vellorand::exports {

// Copies a folder tree; folders are entered (links not followed), everything else copied as a file
// (following links). The first error stops the copy; files copied before it stay.
Result<void> copy_tree(const std::filesystem::path& from, const std::filesystem::path& to);

// The path as text, invalid UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

// Whole-path comparison after resolving ".", ".." and symbolic links of the existing part.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);
// True when `path` lies strictly inside `folder` after the same resolution.
bool is_inside(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace vellorand::exports
