// File access for pages, limited to the fs scope; file contents travel as raw bytes.
#include "configuration/grants.hpp"
#include "src/lib/plugins/fs_commands.hpp"
#include "src/lib/plugins/plugins.hpp"
#include "src/lib/plugins/resources.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace vellorand::plugins {
namespace fs = std::filesystem;
using ipc::Invocation;
using ipc::Json;

// Resolves a page's path in three steps: read `key` and the optional base from "options", put both
// through the scope, then refuse the application's own files even where the scope admits them. The
// path returned is the one the scope gave, not its symlink-resolved form.
Result<fs::path> FsScope::path_arg(const Args& args, const std::string& key, const std::string& base_key) const {
  auto path = args.string(key);
  if (!path) return path.error();
  auto options = args.object("options");
  if (!options) return options.error();
  auto base = options->optional_string(base_key);
  if (!base) return base.error();
  auto checked = scope.check(*path, *base);
  if (!checked) return checked;
  std::error_code ec;
  // weakly_canonical resolves the part that exists and keeps the rest, so a file about to be
  // created can be compared too.
  const fs::path real = fs::weakly_canonical(*checked, ec);
  for (const fs::path& own : app_files) {
    const auto inside = [&own](const fs::path& p) {
      // Compares whole path components: /opt/app/resources/x runs through all of
      // /opt/app/resources and is inside, while /opt/app/resources-old differs at the last
      // component and is not. The folder itself counts as inside.
      auto [end, rest] = std::mismatch(own.begin(), own.end(), p.begin(), p.end());
      return end == own.end();
    };
    if (inside(checked.value().lexically_normal()) || (!ec && inside(real)))
      return Error{"forbidden path: " + checked.value().string()};
  }
  return checked;
}

namespace {

// The app's own programs, in their written and their real form.
std::vector<fs::path> app_files_of(const AppPaths& paths) {
  std::vector<fs::path> out;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  for (const fs::path& p : {paths.resource / "resources", paths.resource / "binaries", ec ? fs::path() : exe}) {
    // An unreadable exe link arrives as an empty path and is dropped. With no resource folder the
    // list stays empty, since "resources" alone would be a relative path.
    if (p.empty() || paths.resource.empty()) continue;
    out.push_back(p.lexically_normal());
    std::error_code real_ec;
    // The resolved form is added only when it differs, as when the installation is reached through
    // a symlink.
    if (fs::path real = fs::weakly_canonical(p, real_ec); !real_ec && real != out.back()) out.push_back(real);
  }
  return out;
}

}  // namespace

// For ENOENT this gives "No such file or directory (os error 2)".
std::string os_error(int code) { return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"; }

Error failed(const std::string& what, const fs::path& path, int code) {
  return Error{"failed to " + what + " at path: " + path.string() + " with error: " + os_error(code)};
}

Error failed(const std::string& what, const fs::path& path, const std::error_code& ec) {
  return failed(what, path, ec.value());
}

// Opens first and inspects the descriptor afterwards, so the type checked is that of the file
// actually opened, even if the path changes meanwhile. O_NONBLOCK keeps a FIFO without a writer
// from hanging the open, and O_NOCTTY keeps a terminal from becoming the controlling one. The
// caller owns the returned descriptor.
Result<int> open_regular(const fs::path& path, int flags, mode_t mode) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) return failed("open file", path, errno);
  struct stat st {};
  // A directory opens without error for reading, so it is turned into EISDIR here and reported
  // like a system error.
  int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (error == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Error{"failed to open file at path: " + path.string() + " with error: not a regular file"};
  }
  // Only the open needed O_NONBLOCK; clearing that one bit leaves flags such as O_APPEND as they
  // were.
  if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    return failed("open file", path, error);
  }
  return fd;
}

mode_t creation_mode(std::optional<std::int64_t> requested) {
  // The mask keeps the permission bits only: octal 04755 becomes 0755, without setuid. The default
  // 0666 is still narrowed by the umask when the file is created, to 0644 under 022.
  return requested ? static_cast<mode_t>(*requested) & 0777 : 0666;
}

mode_t process_umask() {
  // Read, not set and restored: umask() changes it for every thread for a moment.
  std::ifstream status("/proc/self/status");
  // The line reads "Umask:", a tab and "0022"; stoul skips the tab and reads the digits as octal.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
  // Used when the status file cannot be read or has no such line.
  return 022;
}

namespace {
// 2 s and 500000000 ns give 2500.0.
double millis(const struct timespec& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_nsec / 1e6; }
}  // namespace

// "isSymlink" can only be true for a stat taken with lstat, as stat follows links. "readonly"
// means that no write bit is set for anyone: 0444 is readonly, 0644 is not, whoever asks.
Json file_info(const struct stat& st) {
  return Json{
      {"isFile", S_ISREG(st.st_mode)},
      {"isDirectory", S_ISDIR(st.st_mode)},
      {"isSymlink", S_ISLNK(st.st_mode)},
      {"size", static_cast<std::uint64_t>(st.st_size)},
      {"mtime", millis(st.st_mtim)},
      {"atime", millis(st.st_atim)},
      {"birthtime", nullptr},
      {"readonly", (st.st_mode & 0222) == 0},
      {"fileAttributes", nullptr},
      {"dev", static_cast<std::uint64_t>(st.st_dev)},
      {"ino", static_cast<std::uint64_t>(st.st_ino)},
      {"mode", static_cast<std::uint32_t>(st.st_mode)},
      {"nlink", static_cast<std::uint64_t>(st.st_nlink)},
      {"uid", static_cast<std::uint32_t>(st.st_uid)},
      {"gid", static_cast<std::uint32_t>(st.st_gid)},
      {"rdev", static_cast<std::uint64_t>(st.st_rdev)},
      {"blksize", static_cast<std::uint64_t>(st.st_blksize)},
      {"blocks", static_cast<std::uint64_t>(st.st_blocks)},
  };
}

void add_fs_command(Plugin& plugin, const std::shared_ptr<const FsScope>& scope, const char* name, FsCommand command) {
  // The handler holds its own shared_ptr, so the scope lives as long as a command that uses it.
  plugin.commands[name] = [scope, command](const Invocation& call) { return command(*scope, call); };
}

Plugin make_fs_plugin(AppHandle& app) {
  // Built once and const, so the command groups below check against the same scope and the same
  // list of own files.
  auto scope =
      std::make_shared<const FsScope>(FsScope{PathScope(app.paths(), config::fs_scope()), app_files_of(app.paths())});
  Plugin plugin;
  plugin.name = "fs";
  add_whole_file_commands(plugin, scope);
  add_file_handle_commands(plugin, scope);
  add_entry_commands(plugin, scope);
  add_watch_commands(plugin, scope, app);
  // Watchers deliver events through the app; they end with it.
  plugin.on_exit = [] { resource_table().clear(); };
  return plugin;
}

}  // namespace vellorand::plugins
