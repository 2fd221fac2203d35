#pragma once
// What the fs plugin's command files share: the scope every page path is checked against, and the
// error texts of failed file operations. Each file registers its own group of commands.
#include "src/lib/plugins/plugin.hpp"
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/path_scope.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vellorand::plugins {

using ipc::Args;

struct FsScope {
  PathScope scope;
  // The app's own programs and the files they run (resources/, binaries/ and the executable): never
  // read or written by pages, even where the app is installed inside the scope (under $HOME).
  std::vector<std::filesystem::path> app_files;

  // The checked path of argument `key`, relative to the base folder in options[`base_key`] when given.
  Result<std::filesystem::path> path_arg(const Args& args, const std::string& key = "path",
                                         const std::string& base_key = "baseDir") const;
};

// "No such file or directory (os error 2)"
std::string os_error(int code);
// "failed to <what> at path: <path> with error: <os error>"
Error failed(const std::string& what, const std::filesystem::path& path, int code);
Error failed(const std::string& what, const std::filesystem::path& path, const std::error_code& ec);

// Opens a file a page names (`flags` as for open(2)); the descriptor, or the error text. Only regular
// files: a named pipe or a device would block the call until someone else writes to it, so the open
// itself never waits and anything else is refused.
Result<int> open_regular(const std::filesystem::path& path, int flags, mode_t mode);

// The permission bits a created file or folder gets from a page's `mode` (0666 without one): only
// 0o777, never set-uid, set-gid or sticky. open(2) and mkdir(2) then apply the umask.
mode_t creation_mode(std::optional<std::int64_t> requested);
// The process umask, for permission changes the system does not mask itself (chmod).
mode_t process_umask();

// The page's FileInfo record of a stat result.
ipc::Json file_info(const struct stat& st);

using FsCommand = Result<ipc::Reply> (*)(const FsScope&, const ipc::Invocation&);
// Registers `command` under `name`, bound to the plugin's scope.
void add_fs_command(Plugin& plugin, const std::shared_ptr<const FsScope>& scope, const char* name, FsCommand command);

// read_file, read_text_file, write_file, write_text_file
void add_whole_file_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope);
// open, create, read, write, seek, fstat, ftruncate, read_text_file_lines, read_text_file_lines_next
void add_file_handle_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope);
// exists, mkdir, remove, rename, copy_file, read_dir, stat, lstat, size, truncate
void add_entry_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope);
// watch, unwatch
void add_watch_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope, AppHandle& app);

}  // namespace vellorand::plugins
