// Open files a page holds by resource id: reads, writes and seeks on one descriptor, and line readers.
#include "src/lib/plugins/fs_commands.hpp"
#include "src/lib/plugins/resources.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/lib/utf8.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace vellorand::plugins {
using ipc::Invocation;
using ipc::Reply;

namespace {

struct OpenFile : Resource {
  explicit OpenFile(int fd) : fd(fd) {}
  // A file written in pieces reaches the disk before it is closed, like one written whole, so a
  // document renamed over its old version after the close never turns out empty after a crash.
  ~OpenFile() override {
    // The destructor body runs before the members go, so the descriptor is still open here. Files
    // that were not written skip the wait for the disk.
    if (written) ::fdatasync(fd.get());
  }
  UniqueFd fd;
  bool written = false;
};

// Reads the descriptor that was checked, so nothing swapped in at the path afterwards is read.
struct LineReader : Resource {
  // Takes over the stream and, through fclose, the descriptor under it.
  explicit LineReader(FILE* file) : file(file) {}
  ~LineReader() override {
    // getline allocates this buffer with malloc, so it goes back through free; free accepts the
    // null of a reader that never read.
    std::free(line);
    std::fclose(file);
  }
  // A copy would free the same buffer and close the same stream a second time.
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  FILE* file;
  // Null with a capacity of 0 tells getline to allocate on the first call. Later calls reuse the
  // buffer and grow it for longer lines.
  char* line = nullptr;
  std::size_t capacity = 0;
};

// 256 shifted left by 20 is 268435456. `read` checks the limit before it allocates the buffer.
constexpr std::int64_t kMaxRead = 256ll << 20;  // one read answers at most this many bytes

// Finds the open resource a page names by `rid`. The shared pointer it returns keeps the object
// alive for the rest of the command, even if the table drops it meanwhile.
template <class T>
Result<std::shared_ptr<T>> resource(const Args& args) {
  auto rid = args.u32("rid");
  if (!rid) return rid.error();
  auto r = resource_table().get<T>(*rid);
  if (!r) return Error{"resource " + std::to_string(*rid) + " is not open"};
  return r;
}

// The shared end of `open` and `create`: check the path, open it, hand the descriptor to an
// OpenFile and answer its id. `mode` has an effect only when the flags create the file.
Result<Reply> open_file(const FsScope& scope, const Args& args, int flags, std::optional<std::int64_t> mode) {
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  auto fd = open_regular(*path, flags, creation_mode(mode));
  if (!fd) return fd.error();
  return Reply::value(resource_table().add(std::make_shared<OpenFile>(fd.value())));
}

Result<Reply> open(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto options = args.object("options");
  if (!options) return options.error();
  auto write = options->flag("write", false);
  auto append = options->flag("append", false);
  if (!write) return write.error();
  if (!append) return append.error();
  // The default depends on the two flags above, which is why they are checked first. No options at
  // all means reading, `write` alone means writing only, and reading and writing together needs
  // `read` set as well.
  auto read = options->flag("read", !*write && !*append);
  auto truncate = options->flag("truncate", false);
  auto create = options->flag("create", false);
  auto create_new = options->flag("createNew", false);
  auto mode = options->optional_integer("mode");
  for (const auto* r : {&read, &truncate, &create, &create_new})
    if (!*r) return r->error();
  if (!mode) return mode.error();
  bool writing = *write || *append;
  // With `append` and `create` set this gives O_WRONLY, then O_APPEND and O_CREAT are added below.
  int flags = *read && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
  if (*append) flags |= O_APPEND;
  if (*truncate) flags |= O_TRUNC;
  // `createNew` wins over `create`: O_EXCL makes the open fail when the path exists, where
  // `create` would accept the file.
  if (*create_new)
    flags |= O_CREAT | O_EXCL;
  else if (*create)
    flags |= O_CREAT;
  return open_file(scope, args, flags, *mode);
}

// Takes no options: the file is opened for reading and writing, and existing content is dropped.
Result<Reply> create(const FsScope& scope, const Invocation& call) {
  return open_file(scope, Args(call), O_RDWR | O_CREAT | O_TRUNC, std::nullopt);
}

// Makes one successful read(2), which may return fewer bytes than asked for. An empty answer to a
// length above 0 means the end of the file. The position is the descriptor's own, so `write` and
// `seek` move it too.
Result<Reply> read(const FsScope&, const Invocation& call) {
  Args args(call);
  auto file = resource<OpenFile>(args);
  if (!file) return file.error();
  auto len = args.integer("len");
  if (!len) return len.error();
  if (*len < 0 || *len > kMaxRead)
    return args.invalid("len", "expected a length from 0 to " + std::to_string(kMaxRead));
  std::string data(static_cast<std::size_t>(*len), '\0');
  ssize_t n;
  while ((n = ::read((*file)->fd.get(), data.data(), data.size())) < 0 && errno == EINTR) {}
  if (n < 0) return Error{std::string("failed to read file: ") + os_error(errno)};
  // Cuts the buffer to what arrived: 100 asked for with 30 left answers 30 bytes, without zero
  // padding.
  data.resize(static_cast<std::size_t>(n));
  return Reply::bytes(std::move(data));
}

Result<Reply> write(const FsScope&, const Invocation& call) {
  Args args(call);
  auto file = resource<OpenFile>(args);
  if (!file) return file.error();
  auto data = payload_bytes(call, args, "data");
  if (!data) return data.error();
  std::size_t done = 0;
  // A short write continues behind the bytes already taken, so a success answers the full payload
  // size. An empty payload makes no system call and answers 0.
  while (done < data->size()) {
    ssize_t n = ::write((*file)->fd.get(), data->data() + done, data->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error{std::string("failed to write file: ") + os_error(errno)};
    done += static_cast<std::size_t>(n);
  }
  (*file)->written = true;
  return Reply::value(static_cast<std::uint64_t>(done));
}

Result<Reply> seek(const FsScope&, const Invocation& call) {
  Args args(call);
  auto file = resource<OpenFile>(args);
  if (!file) return file.error();
  auto offset = args.integer("offset");
  if (!offset) return offset.error();
  auto whence = args.integer("whence");
  if (!whence) return whence.error();
  if (*whence < 0 || *whence > 2) return args.invalid("whence", "expected 0 (start), 1 (current) or 2 (end)");
  // The page's numbers are mapped one by one, so they do not depend on the system's constants.
  // Negative offsets are allowed: in a 100-byte file, -10 from the end gives position 90. A result
  // before the start makes lseek fail.
  off_t at = ::lseek((*file)->fd.get(), static_cast<off_t>(*offset),
                     *whence == 0   ? SEEK_SET
                     : *whence == 1 ? SEEK_CUR
                                    : SEEK_END);
  if (at < 0) return Error{std::string("failed to seek: ") + os_error(errno)};
  return Reply::value(static_cast<std::uint64_t>(at));
}

Result<Reply> fstat(const FsScope&, const Invocation& call) {
  Args args(call);
  auto file = resource<OpenFile>(args);
  if (!file) return file.error();
  struct stat st {};
  if (::fstat((*file)->fd.get(), &st) != 0) return Error{std::string("failed to stat: ") + os_error(errno)};
  return Reply::value(file_info(st));
}

// Changes the size but not the position. After a cut to 10 bytes with the position at 100, the
// next write without append starts at 100, and bytes 10 to 99 read as zeros.
Result<Reply> ftruncate(const FsScope&, const Invocation& call) {
  Args args(call);
  auto file = resource<OpenFile>(args);
  if (!file) return file.error();
  auto len = args.optional_integer("len");
  if (!len) return len.error();
  if (len->value_or(0) < 0) return args.invalid("len", "a length may not be negative");
  if (::ftruncate((*file)->fd.get(), static_cast<off_t>(len->value_or(0))) != 0)
    return Error{std::string("failed to truncate: ") + os_error(errno)};
  return Reply::value(nullptr);
}

Result<Reply> read_text_file_lines(const FsScope& scope, const Invocation& call) {
  Args args(call);
  auto path = scope.path_arg(args);
  if (!path) return path.error();
  auto opened = open_regular(*path, O_RDONLY, 0);
  if (!opened) return opened.error();
  // Owns the descriptor until the stream exists, so a failed fdopen still closes it.
  UniqueFd fd(opened.value());
  FILE* file = ::fdopen(fd.get(), "rb");
  if (!file) return failed("open file", *path, errno);
  // From here fclose closes the descriptor; keeping it in `fd` as well would close it twice.
  fd.release();
  return Reply::value(resource_table().add(std::make_shared<LineReader>(file)));
}

// The next line without its line end, or null once the file is done (the reader is then closed).
Result<Reply> read_text_file_lines_next(const FsScope&, const Invocation& call) {
  Args args(call);
  auto reader = resource<LineReader>(args);
  if (!reader) return reader.error();
  LineReader& r = **reader;
  ssize_t n = ::getline(&r.line, &r.capacity, r.file);
  if (n < 0) {
    // `rid` was already read successfully by the lookup above, so value() holds. `reader` keeps
    // the object alive until the return, although the table lets go of it here.
    resource_table().close(args.u32("rid").value());
    return Reply::value(nullptr);
  }
  // Built from the returned length, so zero bytes inside a line are kept.
  std::string line(r.line, static_cast<std::size_t>(n));
  // The order matters: "abc\r\n" loses first the newline, then the carriage return. An empty line
  // becomes an empty string, not null, so the page can tell it from the end.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Reply::value(lossy_utf8(line));
}

}  // namespace

void add_file_handle_commands(Plugin& plugin, const std::shared_ptr<const FsScope>& scope) {
  add_fs_command(plugin, scope, "open", open);
  add_fs_command(plugin, scope, "create", create);
  add_fs_command(plugin, scope, "read", read);
  add_fs_command(plugin, scope, "write", write);
  add_fs_command(plugin, scope, "seek", seek);
  add_fs_command(plugin, scope, "fstat", fstat);
  add_fs_command(plugin, scope, "ftruncate", ftruncate);
  add_fs_command(plugin, scope, "read_text_file_lines", read_text_file_lines);
  add_fs_command(plugin, scope, "read_text_file_lines_next", read_text_file_lines_next);
}

}  // namespace vellorand::plugins
