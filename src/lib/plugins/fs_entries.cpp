// Calls on files and folders by path: existence, metadata, listing, creating, moving and removing.
#include "src/lib/plugins/fs_commands.hpp"
#include "src/lib/utf8.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vellorand::plugins {
namespace fs = std::filesystem;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

namespace {

Result<Reply> exists(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  struct stat st {};
  return Reply::value(::lstat(path->c_str(), &st) == 0);
}

Result<Reply> mkdir(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  auto options = args.object("options");
  if (!options) return options.error();
  auto recursive = options->flag("recursive", false);
  auto mode = options->optional_integer("mode");
  if (!recursive) return recursive.error();
  if (!mode) return mode.error();
  std::error_code ec;
  if (*recursive) {
    fs::create_directories(*path, ec);
    if (!ec && !fs::is_directory(*path)) ec = std::make_error_code(std::errc::file_exists);
  } else if (::mkdir(path->c_str(), 0777) != 0) {
    ec = std::error_code(errno, std::generic_category());
  }
  if (ec) return failed("create directory", *path, ec);
  if (*mode && ::chmod(path->c_str(), static_cast<mode_t>(**mode)) != 0)
    return failed("create directory", *path, errno);
  return Reply::value(nullptr);
}

Result<Reply> remove(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  auto options = args.object("options");
  if (!options) return options.error();
  auto recursive = options->flag("recursive", false);
  if (!recursive) return recursive.error();
  std::error_code ec;
  auto st = fs::symlink_status(*path, ec);
  if (ec || !fs::exists(st)) return failed("remove", *path, ENOENT);
  if (*recursive)
    fs::remove_all(*path, ec);
  else if (::remove(path->c_str()) != 0)
    ec = std::error_code(errno, std::generic_category());
  if (ec) return failed("remove", *path, ec);
  return Reply::value(nullptr);
}

Result<Reply> rename(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto from = scope.path_arg(args, "oldPath", "oldPathBaseDir");
  if (!from) return from.error();
  auto to = scope.path_arg(args, "newPath", "newPathBaseDir");
  if (!to) return to.error();
  if (::rename(from->c_str(), to->c_str()) != 0) return failed("rename", *from, errno);
  return Reply::value(nullptr);
}

Result<Reply> copy_file(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto from = scope.path_arg(args, "fromPath", "fromPathBaseDir");
  if (!from) return from.error();
  auto to = scope.path_arg(args, "toPath", "toPathBaseDir");
  if (!to) return to.error();
  std::error_code ec;
  fs::copy_file(*from, *to, fs::copy_options::overwrite_existing, ec);
  if (ec) return failed("copy file", *from, ec);
  return Reply::value(nullptr);
}

Result<Reply> read_dir(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  std::error_code ec;
  fs::directory_iterator it(*path, ec);
  if (ec) return failed("read directory", *path, ec);
  Json entries = Json::array();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code e2;
    auto st = it->symlink_status(e2);
    bool link = fs::is_symlink(st);
    auto target = link ? it->status(e2) : st;
    entries.push_back({{"name", lossy_utf8(it->path().filename().string())},
                       {"isDirectory", fs::is_directory(target)},
                       {"isFile", fs::is_regular_file(target)},
                       {"isSymlink", link}});
  }
  if (ec) return failed("read directory", *path, ec);
  return Reply::value(std::move(entries));
}

Result<Reply> stat_path(const FsScope& scope, const Invocation& call, bool follow) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  struct stat st {};
  if ((follow ? ::stat(path->c_str(), &st) : ::lstat(path->c_str(), &st)) != 0) return failed("stat", *path, errno);
  return Reply::value(file_info(st));
}

Result<Reply> stat(const FsScope& scope, const Invocation& call) { return stat_path(scope, call, true); }
Result<Reply> lstat(const FsScope& scope, const Invocation& call) { return stat_path(scope, call, false); }

Result<Reply> size(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  std::error_code ec;
  if (!fs::is_directory(*path, ec)) {
    auto n = fs::file_size(*path, ec);
    if (ec) return failed("get size", *path, ec);
    return Reply::value(static_cast<std::uint64_t>(n));
  }
  std::uint64_t total = 0;
  for (fs::recursive_directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_regular_file(e2)) total += it->file_size(e2);
  }
  if (ec) return failed("get size", *path, ec);
  return Reply::value(total);
}

Result<Reply> truncate(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  auto len = args.optional_integer("len");
  if (!len) return len.error();
  std::int64_t n = len->value_or(0);
  if (n < 0) return args.invalid("len", "a length may not be negative");
  if (::truncate(path->c_str(), static_cast<off_t>(n)) != 0) return failed("truncate", *path, errno);
  return Reply::value(nullptr);
}

}  // namespace

void add_entry_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope) {
  add_fs_command(plugin, scope, "exists", exists);
  add_fs_command(plugin, scope, "mkdir", mkdir);
  add_fs_command(plugin, scope, "remove", remove);
  add_fs_command(plugin, scope, "rename", rename);
  add_fs_command(plugin, scope, "copy_file", copy_file);
  add_fs_command(plugin, scope, "read_dir", read_dir);
  add_fs_command(plugin, scope, "stat", stat);
  add_fs_command(plugin, scope, "lstat", lstat);
  add_fs_command(plugin, scope, "size", size);
  add_fs_command(plugin, scope, "truncate", truncate);
}

}  // namespace vellorand::plugins
