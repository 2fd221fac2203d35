#pragma once
// The one executable search: explicit candidates first, then the folders of a PATH-like list.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::process {

// True for a regular file (links followed) that this process may execute.
bool is_executable_file(const std::filesystem::path& path);

// `name` looked up in the absolute folders of `search_path` (relative ones would depend on the
// current folder); a name with a slash is taken as it is. `search_path` defaults to $PATH, or the
// system folders when that is unset.
std::optional<std::filesystem::path> find_program(const std::string& name,
                                                  const std::optional<std::string>& search_path = std::nullopt);

// The first executable of `candidates`, else `name` searched as find_program does.
std::optional<std::filesystem::path> find_program(const std::vector<std::filesystem::path>& candidates,
                                                  const std::string& name,
                                                  const std::optional<std::string>& search_path = std::nullopt);

}  // namespace vellorand::process
