#include "src/lib/plugins/updater_install.hpp"

#include "src/lib/process/child_process.hpp"
#include "src/lib/process/find_program.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace vellorand::updater {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSideSuffix = ".update-";

// tar run directly, never through a shell; its standard output when `listing`.
Result<std::string> run_tar(const std::vector<std::string>& args, bool listing) {
  auto tar = process::find_program("tar");
  if (!tar) return err("the update package could not be unpacked: tar was not found");
  process::SpawnRequest request;
  request.program = tar->string();
  request.args = args;
  request.stdin_mode = process::Stdio::null;
  request.stdout_mode = listing ? process::Stdio::pipe : process::Stdio::null;
  request.stderr_mode = process::Stdio::null;
  auto child = process::spawn(request);
  if (!child) return err("the update package could not be unpacked: " + child.error().text);
  std::string out;
  char chunk[1 << 16];
  for (ssize_t n; listing && (n = ::read(child->stdout_fd.get(), chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  auto status = process::wait_for_exit(child->pid, std::chrono::minutes(10));
  if (!status || !status->success()) return err("the update package could not be unpacked");
  return out;
}

// A package made with `tar -C tree .` names only members inside the tree. tar would drop a leading
// "/" and carry on, so names are listed as stored and any absolute or ".." one refuses the package.
Result<void> check_members(const fs::path& package) {
  auto listed = run_tar({"-tzf", package.string(), "--absolute-names", "--quoting-style=escape"}, true);
  if (!listed) return listed.error();
  std::istringstream names(*listed);
  for (std::string name; std::getline(names, name);) {
    bool outside = name.starts_with("/");
    for (std::size_t at = 0; !outside && at <= name.size();) {
      std::size_t end = std::min(name.find('/', at), name.size());
      outside = name.compare(at, end - at, "..") == 0;
      at = end + 1;
    }
    if (outside) return err("the update package holds a file outside its tree (" + name + "); it is not installed");
  }
  return {};
}

Result<void> unpack(const fs::path& package, const fs::path& into) {
  if (auto checked = check_members(package); !checked) return checked;
  auto unpacked = run_tar({"-xzf", package.string(), "-C", into.string(), "--no-same-owner"}, false);
  if (!unpacked) return unpacked.error();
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
