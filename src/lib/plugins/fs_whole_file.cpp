// Whole-file reads and writes: the file's bytes in one answer, or written in one call.
#include "src/lib/plugins/fs_commands.hpp"
#include "src/lib/unique_fd.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace vellorand::plugins {
namespace fs = std::filesystem;
using ipc::Invocation;
using ipc::Reply;

namespace {

// Uses the reported size only as a first guess and reads until read(2) returns 0, so a wrong or
// missing size still gives the full content.
Result<std::string> read_whole(const fs::path& path) {
  auto opened = open_regular(path, O_RDONLY, 0);
  if (!opened) return opened.error();
  UniqueFd fd(opened.value());
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed("read file", path, errno);
  std::string data;
  data.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
  std::size_t got = 0;
  for (;;) {
    // A full buffer does not prove the end. For a 10-byte file the first read fills it, it grows
    // to 65546, the next read returns 0, and the result is cut back to 10.
    if (got == data.size()) data.resize(data.size() + 65536);  // files that grow, or report no size
    ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed("read file", path, errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  return data;
}

Result<void> write_whole(const fs::path& path, const std::string& data, bool append, bool create, bool create_new,
                         std::optional<std::int64_t> mode) {
  // Appending and emptying exclude each other: without `append` old content is gone as soon as the
  // open succeeds.
  int flags = O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  // `create_new` wins over `create` and fails on an existing path. With neither, a missing file is
  // an error.
  if (create_new)
    flags |= O_CREAT | O_EXCL;
  else if (create)
    flags |= O_CREAT;
  auto opened = open_regular(path, flags, creation_mode(mode));
  if (!opened) return opened.error();
  UniqueFd fd(opened.value());
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd.get(), p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed("write file", path, errno);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Flushed before the caller renames it over a document, so a crash never leaves an empty file.
  if (::fdatasync(fd.get()) != 0 && errno != EINVAL) return failed("write file", path, errno);
  // Closed by hand so that a write failure reported only at close still reaches the page.
  if (fd.close() != 0) return failed("write file", path, errno);
  return {};
}

Result<Reply> read_file(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  auto data = read_whole(*path);
  if (!data) return data.error();
  return Reply::bytes(std::move(data.value()));
}

Result<Reply> write_file(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  auto options = args.object("options");
  if (!options) return options.error();
  auto append = options->flag("append", false);
  // On unless the page turns it off, unlike in `open`, where a file is created only on request.
  auto create = options->flag("create", true);
  auto create_new = options->flag("createNew", false);
  auto mode = options->optional_integer("mode");
  if (!append) return append.error();
  if (!create) return create.error();
  if (!create_new) return create_new.error();
  if (!mode) return mode.error();
  // Taken before the file is opened, so a bad payload cannot empty an existing file.
  auto data = payload_bytes(call, args, "data");
  if (!data) return data.error();
  auto written = write_whole(*path, *data, *append, *create, *create_new, *mode);
  if (!written) return written.error();
  return Reply::value(nullptr);
}

}  // namespace

// The text commands share the handlers of the byte commands: content passes as raw bytes both
// ways, and no encoding is checked or converted here.
void add_whole_file_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope) {
  add_fs_command(plugin, scope, "read_file", read_file);
  add_fs_command(plugin, scope, "read_text_file", read_file);
  add_fs_command(plugin, scope, "write_file", write_file);
  add_fs_command(plugin, scope, "write_text_file", write_file);
}

}  // namespace vellorand::plugins
