/*
 * Finds a program by testing candidates in order and returning the first executable regular file.
 * The overload with candidates tries those, then falls back to the search by name, and both use
 * is_executable_file. Nothing found is an empty optional.
 */
#include "src/lib/process/find_program.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace vellorand::process {
namespace fs = std::filesystem;

bool is_executable_file(const fs::path& path) {
  struct stat st {};
  // The S_ISREG test matters because folders usually pass access() with X_OK too.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> find_program(const std::string& name, const std::optional<std::string>& search_path) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (is_executable_file(name)) return fs::path(name);
    return std::nullopt;
  }
  std::string dirs;
  if (search_path) {
    dirs = *search_path;
  } else {
    const char* path = std::getenv("PATH");
    dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  }
  std::size_t start = 0;
  // "/a:/b" gives "/a" at 0 and "/b" at 3; then start is 6, past the size of 5, and the loop ends.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // An empty entry is skipped as well, though shells read it as the current folder.
    if (!dir.empty() && dir[0] == '/') {
      fs::path candidate = fs::path(dir) / name;
      if (is_executable_file(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<fs::path> find_program(const std::vector<fs::path>& candidates, const std::string& name,
                                     const std::optional<std::string>& search_path) {
  for (const auto& c : candidates)
    if (is_executable_file(c)) return c;
  return find_program(name, search_path);
}

}  // namespace vellorand::process
