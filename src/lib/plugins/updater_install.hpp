#pragma once
// Puts a verified update package in place of the installed tree.
#include "src/lib/result.hpp"

#include <filesystem>

namespace vellorand::updater {

// Unpacks `package` (a gzip tar of the tree's contents) into a folder beside `root`, then swaps it
// with `root` in one rename. Until that rename `root` is untouched; after it the old tree is removed.
Result<void> install_package(const std::filesystem::path& package, const std::filesystem::path& root);

}  // namespace vellorand::updater
