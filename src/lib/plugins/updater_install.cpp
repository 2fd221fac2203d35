#include "src/lib/plugins/updater_install.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace vellorand::updater {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSideSuffix = ".update-";

// tar started directly, never through a shell.
Result<void> unpack(const fs::path& package, const fs::path& into) {
  std::vector<std::string> args = {"tar", "-xzf", package.string(), "-C", into.string(), "--no-same-owner"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, "tar", nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return err(std::string("the update package could not be unpacked: ") + std::strerror(rc));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return err("the update package could not be unpacked");
  return {};
}

// Both paths exist afterwards, with their contents exchanged; nothing is ever missing in between.
bool exchange(const fs::path& a, const fs::path& b) {
#ifdef SYS_renameat2
  return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), 1 /* RENAME_EXCHANGE */) == 0;
#else
  return false;
#endif
}

// Side folders of installs that never finished (the app closed or crashed halfway).
void remove_leftovers(const fs::path& root) {
  std::error_code ec;
  std::string prefix = root.filename().string() + kSideSuffix;
  for (const auto& entry : fs::directory_iterator(root.parent_path(), ec))
    if (entry.path().filename().string().starts_with(prefix)) fs::remove_all(entry.path(), ec);
}

}  // namespace

Result<void> install_package(const fs::path& package, const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return err("the installation folder " + root.string() + " was not found");
  // Run from a build of a checkout, the tree holding resources/ is the checkout itself.
  if (fs::exists(root / ".git", ec))
    return err("this copy runs from a source checkout (" + root.string() +
               "); updates install only into an installed copy");
  remove_leftovers(root);
  std::string pattern = (root.parent_path() / (root.filename().string() + kSideSuffix + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    return err("the installation folder " + root.string() + " cannot be replaced: " + std::strerror(errno));
  fs::path side = pattern;
  auto cleanup = [&] { fs::remove_all(side, ec); };
  if (auto unpacked = unpack(package, side); !unpacked) {
    cleanup();
    return unpacked.error();
  }
  fs::permissions(side, fs::status(root, ec).permissions(), ec);
  if (!exchange(side, root)) {
    // Without an atomic exchange: move the old tree aside, then the new one in, and back on failure.
    fs::path old = side.string() + ".old";
    if (::rename(root.c_str(), old.c_str()) != 0) {
      std::string why = std::strerror(errno);
      cleanup();
      return err("the installation folder " + root.string() + " cannot be replaced: " + why);
    }
    if (::rename(side.c_str(), root.c_str()) != 0) {
      std::string why = std::strerror(errno);
      ::rename(old.c_str(), root.c_str());
      cleanup();
      return err("the installation folder " + root.string() + " cannot be replaced: " + why);
    }
    side = old;
  }
  cleanup();  // now the old tree
  return {};
}

}  // namespace vellorand::updater
