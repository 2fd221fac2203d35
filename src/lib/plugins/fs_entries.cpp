// Calls on files and folders by path: existence, metadata, listing, creating, moving and removing.
#include "src/lib/plugins/fs_commands.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/lib/utf8.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace vellorand::plugins {
namespace fs = std::filesystem;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

namespace {

// write(2) may take only part of the data, so this loops until nothing is left: if 40000 of 65536
// bytes go out first, `data` moves on by 40000 and 25536 remain. Returns 0, also for a size of 0,
// or the errno of the first real failure.
int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Copies `in` to its end into `out`, in the kernel where it can; 0, or the errno of the failure.
int copy_bytes(int in, int out) {
  bool kernel = true;
  // Stays empty while the kernel does the copying; it gets its 65536 bytes only on the switch to
  // read and write.
  std::vector<char> buffer;
  for (;;) {
    ssize_t n;
    if (kernel) {
      // Null offsets make the call use and advance both descriptors' own positions, so a later
      // switch to read and write carries on where the kernel copy stopped. One call asks for at
      // most 1 GiB, and the loop goes round again for larger files.
      n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        kernel = false;  // another file system, or one without it: copy through memory
        buffer.resize(1 << 16);
        continue;
      }
    } else {
      n = ::read(in, buffer.data(), buffer.size());
      if (n > 0)
        if (int error = write_all(out, buffer.data(), static_cast<std::size_t>(n)); error != 0) return error;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
  }
}

// lstat does not follow a link at the checked path, so a link whose target is gone still counts as
// existing. A failed lstat, whatever its reason, answers false; only a bad or refused path
// argument is an error.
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
  // All options are read and checked before the disk is touched, so a malformed one leaves no
  // folder behind.
  auto recursive = options->flag("recursive", false);
  auto mode = options->optional_integer("mode");
  if (!recursive) return recursive.error();
  if (!mode) return mode.error();
  std::error_code ec;
  // An existing folder is fine with `recursive`, while plain mkdir(2) fails on it with EEXIST.
  if (*recursive) {
    fs::create_directories(*path, ec);
    // Success has to mean that a folder is there, so a path that turns out to be something else
    // becomes a "file exists" error.
    if (!ec && !fs::is_directory(*path)) ec = std::make_error_code(std::errc::file_exists);
  } else if (::mkdir(path->c_str(), 0777) != 0) {
    ec = std::error_code(errno, std::generic_category());
  }
  if (ec) return failed("create directory", *path, ec);
  // Runs only when the page gave a mode. chmod ignores the umask, so it is taken off by hand: mode
  // 0777 under umask 022 gives 0755. With `recursive` the mode goes to the last folder alone, even
  // one that was there before, and parents made on the way keep their default.
  if (*mode && ::chmod(path->c_str(), creation_mode(*mode) & ~process_umask()) != 0)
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
  // Looks at a link itself, so a link with a missing target can still be removed. The check is
  // needed because remove_all does not treat a missing path as an error and would answer success
  // for it.
  auto st = fs::symlink_status(*path, ec);
  if (ec || !fs::exists(st)) return failed("remove", *path, ENOENT);
  // remove_all takes a whole tree but deletes links rather than what they point at. The plain call
  // unlinks a file or removes an empty folder, and fails on a folder with content. It needs the
  // `::`, since the handler of the same name hides the C function here.
  if (*recursive)
    fs::remove_all(*path, ec);
  else if (::remove(path->c_str()) != 0)
    ec = std::error_code(errno, std::generic_category());
  if (ec) return failed("remove", *path, ec);
  return Reply::value(nullptr);
}

// Both ends are checked against the scope, each with its own base folder, before anything moves.
// rename(2) replaces an existing target file in one step, and across file systems it fails with
// EXDEV; there is no fallback to copying. Errors name the old path.
Result<Reply> rename(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto from = scope.path_arg(args, "oldPath", "oldPathBaseDir");
  if (!from) return from.error();
  auto to = scope.path_arg(args, "newPath", "newPathBaseDir");
  if (!to) return to.error();
  if (::rename(from->c_str(), to->c_str()) != 0) return failed("rename", *from, errno);
  return Reply::value(nullptr);
}

// An open that fails reads as the copy's failure, as the copy's callers have always been told.
Error as_copy_failure(const Error& e) {
  // The search from position 0 is a test for a prefix. "failed to open file at path: a" becomes
  // "failed to copy file at path: a", and a text that starts differently passes through unchanged.
  static const std::string open = "failed to open file";
  return e.text.rfind(open, 0) == 0 ? Error{"failed to copy file" + e.text.substr(open.size())} : e;
}

Result<Reply> copy_file(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto from = scope.path_arg(args, "fromPath", "fromPathBaseDir");
  if (!from) return from.error();
  auto to = scope.path_arg(args, "toPath", "toPathBaseDir");
  if (!to) return to.error();
  // Each side is opened once and checked by its descriptor, so nothing swapped in after a check is
  // read or written, and neither open waits on a named pipe.
  auto source = open_regular(*from, O_RDONLY, 0);
  if (!source) return as_copy_failure(source.error());
  UniqueFd in(source.value());
  struct stat in_st {};
  if (::fstat(in.get(), &in_st) != 0) return failed("copy file", *from, errno);
  // Opened without O_TRUNC, so the target keeps its content until the check for the same file has
  // passed. A target created here starts from the source's permission bits: 0100755 & 0777 is
  // 0755, before the umask.
  auto target = open_regular(*to, O_WRONLY | O_CREAT, in_st.st_mode & 0777);
  if (!target) return as_copy_failure(target.error());
  UniqueFd out(target.value());
  struct stat out_st {};
  if (::fstat(out.get(), &out_st) != 0) return failed("copy file", *to, errno);
  // Truncating the target first would empty a source that is the same file.
  if (out_st.st_dev == in_st.st_dev && out_st.st_ino == in_st.st_ino) return failed("copy file", *from, EINVAL);
  // The copy overwrites from the start only, so without this 10 bytes copied over a 100-byte file
  // would leave 90 old bytes behind them.
  if (::ftruncate(out.get(), 0) != 0) return failed("copy file", *to, errno);
  if (auto copied = copy_bytes(in.get(), out.get()); copied != 0) return failed("copy file", *from, copied);
  // The copy keeps the source's permission bits, as far as the umask allows, never the special ones.
  if (::fchmod(out.get(), in_st.st_mode & 0777 & ~process_umask()) != 0) return failed("copy file", *to, errno);
  // Closed by hand because some file systems report a failed write only at this point, and a
  // destructor could not pass that on to the page.
  if (out.close() != 0) return failed("copy file", *to, errno);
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
  // A failed increment sets `ec` and turns the iterator into the end iterator. The loop then stops
  // and the check after it answers an error instead of a partial list.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // Kept apart from `ec`, which belongs to the walk: an entry that vanishes or a link without a
    // target must not fail the whole listing.
    std::error_code e2;
    auto st = it->symlink_status(e2);
    bool link = fs::is_symlink(st);
    // A link is described by what it points at: one to a folder has both isDirectory and isSymlink
    // true, one without a target has only isSymlink true.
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
  // An error here reads as "not a folder", so a missing path goes on to file_size, which supplies
  // the reason for the answer.
  if (!fs::is_directory(*path, ec)) {
    auto n = fs::file_size(*path, ec);
    if (ec) return failed("get size", *path, ec);
    return Reply::value(static_cast<std::uint64_t>(n));
  }
  std::uint64_t total = 0;
  // Links to folders are not entered, so the walk cannot loop, but a link to a regular file counts
  // with the size of its target: files of 100 and 50 bytes plus a link to the first give 250. An
  // error in the walk itself ends it and is answered instead of a partial sum.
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
  // Without `len` the file is emptied. A length beyond the current size extends the file with zero
  // bytes.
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
