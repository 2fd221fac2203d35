// File access for pages, limited to the fs scope; file contents travel as raw bytes.
#include "configuration/grants.hpp"
#include "src/lib/plugins/args.hpp"
#include "src/lib/plugins/fs_watch.hpp"
#include "src/lib/plugins/path_scope.hpp"
#include "src/lib/plugins/plugins.hpp"
#include "src/lib/plugins/resources.hpp"
#include "src/lib/plugins/utf8.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace vellorand::plugins {
namespace fs = std::filesystem;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

namespace {

std::string os_error(int code) { return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"; }

Error failed(const std::string& what, const fs::path& path, int code) {
  return Error{"failed to " + what + " at path: " + path.string() + " with error: " + os_error(code)};
}

Error failed(const std::string& what, const fs::path& path, const std::error_code& ec) {
  return failed(what, path, ec.value());
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so a failing close (a full disk on some file systems) is seen.
  int close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

Result<std::string> read_whole(const fs::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return failed("open file", path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed("read file", path, errno);
  if (S_ISDIR(st.st_mode)) return failed("read file", path, EISDIR);
  std::string data;
  data.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
  std::size_t got = 0;
  for (;;) {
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
  int flags = O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  if (create_new)
    flags |= O_CREAT | O_EXCL;
  else if (create)
    flags |= O_CREAT;
  Fd fd(::open(path.c_str(), flags, mode ? static_cast<mode_t>(*mode) : 0666));
  if (fd.get() < 0) return failed("open file", path, errno);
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
  if (fd.close() != 0) return failed("write file", path, errno);
  return {};
}

double millis(const struct timespec& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_nsec / 1e6; }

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

struct OpenFile : Resource {
  explicit OpenFile(int fd) : fd(fd) {}
  Fd fd;
};

struct LineReader : Resource {
  std::ifstream in;
};

constexpr std::int64_t kMaxRead = 256ll << 20;  // one read answers at most this many bytes

struct FsPlugin {
  PathScope scope;

  template <class T>
  Result<std::shared_ptr<T>> resource(const Args& args) const {
    auto rid = args.integer("rid");
    if (!rid) return rid.error();
    auto r = resource_table().get<T>(*rid);
    if (!r) return Error{"resource " + std::to_string(*rid) + " is not open"};
    return r;
  }

  Result<Reply> open_file(const Args& args, int flags, std::optional<std::int64_t> mode) const {
    auto path = path_arg(args);
    if (!path) return path.error();
    int fd = ::open(path->c_str(), flags | O_CLOEXEC, mode ? static_cast<mode_t>(*mode) : 0666);
    if (fd < 0) return failed("open file", *path, errno);
    return Reply::value(resource_table().add(std::make_shared<OpenFile>(fd)));
  }

  Result<Reply> open(const Invocation& call) const {
    Args args(call);
    auto options = args.object("options");
    if (!options) return options.error();
    auto write = options->flag("write", false);
    auto append = options->flag("append", false);
    if (!write) return write.error();
    if (!append) return append.error();
    auto read = options->flag("read", !*write && !*append);
    auto truncate = options->flag("truncate", false);
    auto create = options->flag("create", false);
    auto create_new = options->flag("createNew", false);
    auto mode = options->optional_integer("mode");
    for (const auto* r : {&read, &truncate, &create, &create_new})
      if (!*r) return r->error();
    if (!mode) return mode.error();
    bool writing = *write || *append;
    int flags = *read && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
    if (*append) flags |= O_APPEND;
    if (*truncate) flags |= O_TRUNC;
    if (*create_new)
      flags |= O_CREAT | O_EXCL;
    else if (*create)
      flags |= O_CREAT;
    return open_file(args, flags, *mode);
  }

  Result<Reply> create(const Invocation& call) const {
    return open_file(Args(call), O_RDWR | O_CREAT | O_TRUNC, std::nullopt);
  }

  Result<Reply> read(const Invocation& call) const {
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
    data.resize(static_cast<std::size_t>(n));
    return Reply::bytes(std::move(data));
  }

  Result<Reply> write(const Invocation& call) const {
    Args args(call);
    auto file = resource<OpenFile>(args);
    if (!file) return file.error();
    auto data = payload_bytes(call, args, "data");
    if (!data) return data.error();
    std::size_t done = 0;
    while (done < data->size()) {
      ssize_t n = ::write((*file)->fd.get(), data->data() + done, data->size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Error{std::string("failed to write file: ") + os_error(errno)};
      done += static_cast<std::size_t>(n);
    }
    return Reply::value(static_cast<std::uint64_t>(done));
  }

  Result<Reply> seek(const Invocation& call) const {
    Args args(call);
    auto file = resource<OpenFile>(args);
    if (!file) return file.error();
    auto offset = args.integer("offset");
    if (!offset) return offset.error();
    auto whence = args.integer("whence");
    if (!whence) return whence.error();
    if (*whence < 0 || *whence > 2) return args.invalid("whence", "expected 0 (start), 1 (current) or 2 (end)");
    off_t at = ::lseek((*file)->fd.get(), static_cast<off_t>(*offset),
                       *whence == 0   ? SEEK_SET
                       : *whence == 1 ? SEEK_CUR
                                      : SEEK_END);
    if (at < 0) return Error{std::string("failed to seek: ") + os_error(errno)};
    return Reply::value(static_cast<std::uint64_t>(at));
  }

  Result<Reply> fstat(const Invocation& call) const {
    Args args(call);
    auto file = resource<OpenFile>(args);
    if (!file) return file.error();
    struct stat st {};
    if (::fstat((*file)->fd.get(), &st) != 0) return Error{std::string("failed to stat: ") + os_error(errno)};
    return Reply::value(file_info(st));
  }

  Result<Reply> ftruncate(const Invocation& call) const {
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

  Result<Reply> read_text_file_lines(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
    if (!path) return path.error();
    auto reader = std::make_shared<LineReader>();
    reader->in.open(*path, std::ios::binary);
    if (!reader->in) return failed("open file", *path, errno ? errno : ENOENT);
    return Reply::value(resource_table().add(reader));
  }

  Result<Reply> watch(const Invocation& call, AppHandle& app) const {
    Args args(call);
    auto paths = args.strings("paths");
    if (!paths) return paths.error();
    if (paths->empty()) return args.invalid("paths", "expected at least one path");
    auto options = args.object("options");
    if (!options) return options.error();
    auto base = options->optional_string("baseDir");
    auto recursive = options->flag("recursive", false);
    auto delay = options->optional_integer("delayMs");
    auto event_id = args.string("eventId");
    if (!base) return base.error();
    if (!recursive) return recursive.error();
    if (!delay) return delay.error();
    if (!event_id) return event_id.error();
    bool ok = !event_id->empty() && event_id->size() <= 64;
    for (char c : *event_id) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    if (!ok) return args.invalid("eventId", "expected letters, digits, '-' or '_'");
    WatchRequest request;
    for (const auto& p : *paths) {
      auto checked = scope.check(p, *base);
      if (!checked) return checked.error();
      request.paths.push_back(*checked);
    }
    request.recursive = *recursive;
    request.delay = std::chrono::milliseconds(std::clamp<std::int64_t>(delay->value_or(0), 0, 60000));
    request.window = call.window;
    request.event = "fs:watch:" + *event_id;
    auto watch = start_watch(app, std::move(request));
    if (!watch) return watch.error();
    return Reply::value(resource_table().add(std::move(watch.value())));
  }

  // The next line without its line end, or null once the file is done (the reader is then closed).
  Result<Reply> read_text_file_lines_next(const Invocation& call) const {
    Args args(call);
    auto reader = resource<LineReader>(args);
    if (!reader) return reader.error();
    std::string line;
    if (!std::getline((*reader)->in, line)) {
      resource_table().close(args.integer("rid").value());
      return Reply::value(nullptr);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Reply::value(lossy_utf8(line));
  }

  // The checked path of argument `key`, relative to the base folder in options[`base_key`] when given.
  Result<fs::path> path_arg(const Args& args, const std::string& key = "path",
                            const std::string& base_key = "baseDir") const {
    auto path = args.string(key);
    if (!path) return path.error();
    auto options = args.object("options");
    if (!options) return options.error();
    auto base = options->optional_string(base_key);
    if (!base) return base.error();
    return scope.check(*path, *base);
  }

  Result<Reply> read_file(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
    if (!path) return path.error();
    auto data = read_whole(*path);
    if (!data) return data.error();
    return Reply::bytes(std::move(data.value()));
  }

  Result<Reply> write_file(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
    if (!path) return path.error();
    auto options = args.object("options");
    if (!options) return options.error();
    auto append = options->flag("append", false);
    auto create = options->flag("create", true);
    auto create_new = options->flag("createNew", false);
    auto mode = options->optional_integer("mode");
    if (!append) return append.error();
    if (!create) return create.error();
    if (!create_new) return create_new.error();
    if (!mode) return mode.error();
    auto data = payload_bytes(call, args, "data");
    if (!data) return data.error();
    auto written = write_whole(*path, *data, *append, *create, *create_new, *mode);
    if (!written) return written.error();
    return Reply::value(nullptr);
  }

  Result<Reply> exists(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
    if (!path) return path.error();
    struct stat st {};
    return Reply::value(::lstat(path->c_str(), &st) == 0);
  }

  Result<Reply> mkdir(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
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

  Result<Reply> remove(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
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

  Result<Reply> rename(const Invocation& call) const {
    Args args(call);
    auto from = path_arg(args, "oldPath", "oldPathBaseDir");
    if (!from) return from.error();
    auto to = path_arg(args, "newPath", "newPathBaseDir");
    if (!to) return to.error();
    if (::rename(from->c_str(), to->c_str()) != 0) return failed("rename", *from, errno);
    return Reply::value(nullptr);
  }

  Result<Reply> copy_file(const Invocation& call) const {
    Args args(call);
    auto from = path_arg(args, "fromPath", "fromPathBaseDir");
    if (!from) return from.error();
    auto to = path_arg(args, "toPath", "toPathBaseDir");
    if (!to) return to.error();
    std::error_code ec;
    fs::copy_file(*from, *to, fs::copy_options::overwrite_existing, ec);
    if (ec) return failed("copy file", *from, ec);
    return Reply::value(nullptr);
  }

  Result<Reply> read_dir(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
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

  Result<Reply> stat(const Invocation& call, bool follow) const {
    Args args(call);
    auto path = path_arg(args);
    if (!path) return path.error();
    struct stat st {};
    if ((follow ? ::stat(path->c_str(), &st) : ::lstat(path->c_str(), &st)) != 0) return failed("stat", *path, errno);
    return Reply::value(file_info(st));
  }

  Result<Reply> size(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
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

  Result<Reply> truncate(const Invocation& call) const {
    Args args(call);
    auto path = path_arg(args);
    if (!path) return path.error();
    auto len = args.optional_integer("len");
    if (!len) return len.error();
    std::int64_t n = len->value_or(0);
    if (n < 0) return args.invalid("len", "a length may not be negative");
    if (::truncate(path->c_str(), static_cast<off_t>(n)) != 0) return failed("truncate", *path, errno);
    return Reply::value(nullptr);
  }
};

}  // namespace

Plugin make_fs_plugin(AppHandle& app) {
  auto p = std::make_shared<FsPlugin>(FsPlugin{PathScope(app.paths(), config::fs_scope())});
  Plugin plugin;
  plugin.name = "fs";
  auto bind = [p](Result<Reply> (FsPlugin::*method)(const Invocation&) const) {
    return [p, method](const Invocation& call) { return ((*p).*method)(call); };
  };
  plugin.commands["read_file"] = bind(&FsPlugin::read_file);
  plugin.commands["read_text_file"] = bind(&FsPlugin::read_file);
  plugin.commands["write_file"] = bind(&FsPlugin::write_file);
  plugin.commands["write_text_file"] = bind(&FsPlugin::write_file);
  plugin.commands["exists"] = bind(&FsPlugin::exists);
  plugin.commands["mkdir"] = bind(&FsPlugin::mkdir);
  plugin.commands["remove"] = bind(&FsPlugin::remove);
  plugin.commands["rename"] = bind(&FsPlugin::rename);
  plugin.commands["copy_file"] = bind(&FsPlugin::copy_file);
  plugin.commands["read_dir"] = bind(&FsPlugin::read_dir);
  plugin.commands["size"] = bind(&FsPlugin::size);
  plugin.commands["truncate"] = bind(&FsPlugin::truncate);
  plugin.commands["open"] = bind(&FsPlugin::open);
  plugin.commands["create"] = bind(&FsPlugin::create);
  plugin.commands["read"] = bind(&FsPlugin::read);
  plugin.commands["write"] = bind(&FsPlugin::write);
  plugin.commands["seek"] = bind(&FsPlugin::seek);
  plugin.commands["fstat"] = bind(&FsPlugin::fstat);
  plugin.commands["ftruncate"] = bind(&FsPlugin::ftruncate);
  plugin.commands["read_text_file_lines"] = bind(&FsPlugin::read_text_file_lines);
  plugin.commands["read_text_file_lines_next"] = bind(&FsPlugin::read_text_file_lines_next);
  plugin.commands["watch"] = [p, &app](const Invocation& call) { return p->watch(call, app); };
  plugin.commands["unwatch"] = [](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto rid = args.integer("rid");
    if (!rid) return rid.error();
    if (!resource_table().get<Resource>(*rid) || !resource_table().close(*rid))
      return Error{"resource " + std::to_string(*rid) + " is not open"};
    return Reply::value(nullptr);
  };
  // Watchers deliver events through the app; they end with it.
  plugin.on_exit = [] { resource_table().clear(); };
  plugin.commands["stat"] = [p](const Invocation& call) { return p->stat(call, true); };
  plugin.commands["lstat"] = [p](const Invocation& call) { return p->stat(call, false); };
  return plugin;
}

}  // namespace vellorand::plugins
