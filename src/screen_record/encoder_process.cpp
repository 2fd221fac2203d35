#include "src/screen_record/encoder_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

extern char** environ;

namespace vellorand::screen_record {
namespace fs = std::filesystem;
namespace {

constexpr size_t kStderrTailBytes = 4096;

bool is_executable_file(const fs::path& p) {
  struct stat st {};
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::string last_line(const std::string& text) {
  size_t end = text.find_last_not_of(" \r\n\t");
  if (end == std::string::npos) return {};
  size_t start = text.find_last_of('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, end - start + 1);
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

FfmpegSearch default_ffmpeg_search(const fs::path& resource_dir) {
  FfmpegSearch s;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) s.executable_dir = exe.parent_path();
  if (!resource_dir.empty()) s.resource_dir = resource_dir;
  s.fixed = {"/usr/local/bin/ffmpeg", "/usr/bin/ffmpeg"};
  if (const char* path = std::getenv("PATH")) s.search_path = path;
  return s;
}

std::optional<fs::path> find_ffmpeg(const FfmpegSearch& search) {
  std::vector<fs::path> candidates;
  if (!search.executable_dir.empty()) candidates.push_back(search.executable_dir / "ffmpeg");
  if (!search.resource_dir.empty()) candidates.push_back(search.resource_dir / "binaries" / "ffmpeg");
  candidates.insert(candidates.end(), search.fixed.begin(), search.fixed.end());
  std::stringstream dirs(search.search_path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Only absolute folders: a relative one would depend on the current folder.
    if (!dir.empty() && dir.front() == '/') candidates.push_back(fs::path(dir) / "ffmpeg");
  }
  for (const auto& c : candidates)
    if (is_executable_file(c)) return c;
  return std::nullopt;
}

std::vector<std::string> encoder_arguments(uint32_t width, uint32_t height, uint32_t fps,
                                           const std::string& output_path) {
  return {
      "-y",       "-hide_banner",      "-loglevel", "error",      "-f",
      "rawvideo", "-pix_fmt",          "bgra",      "-s",         std::to_string(width) + "x" + std::to_string(height),
      "-r",       std::to_string(fps), "-i",        "-",          "-c:v",
      "libx264",  "-preset",           "ultrafast", "-crf",       "18",
      "-pix_fmt", "yuv420p",           "-movflags", "+faststart", output_path};
}

Result<std::unique_ptr<EncoderProcess>> EncoderProcess::spawn(const fs::path& program,
                                                              const std::vector<std::string>& args) {
  int in[2], errp[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return err("no ffmpeg stdin");
  if (::pipe2(errp, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return err("failed to spawn ffmpeg: " + std::string(std::strerror(errno)));
  }
  // A deeper pipe lets a whole frame or so wait while the encoder is busy.
  ::fcntl(in[1], F_SETPIPE_SZ, 1 << 20);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errp[1], STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  // Its own process group: a Ctrl+C meant for the app must not cut the recording short.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  std::string program_text = program.string();
  argv.push_back(program_text.data());
  std::vector<std::string> owned = args;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program_text.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(in[0]);
  ::close(errp[1]);
  if (rc != 0) {
    ::close(in[1]);
    ::close(errp[0]);
    return err("failed to spawn ffmpeg: " + std::string(std::strerror(rc)));
  }
  return std::unique_ptr<EncoderProcess>(new EncoderProcess(pid, in[1], errp[0]));
}

EncoderProcess::EncoderProcess(pid_t pid, int stdin_fd, int stderr_fd) : pid_(pid), stdin_fd_(stdin_fd) {
  stderr_reader_ = std::thread([this, stderr_fd] {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(stderr_fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::lock_guard lock(stderr_mutex_);
      stderr_tail_.append(buf, static_cast<size_t>(n));
      if (stderr_tail_.size() > kStderrTailBytes) stderr_tail_.erase(0, stderr_tail_.size() - kStderrTailBytes);
    }
    ::close(stderr_fd);
  });
}

EncoderProcess::~EncoderProcess() {
  close_fd(stdin_fd_);
  if (!outcome_) {
    kill();
    (void)wait();
  }
  if (stderr_reader_.joinable()) stderr_reader_.join();
}

int EncoderProcess::take_stdin() {
  int fd = stdin_fd_;
  stdin_fd_ = -1;
  return fd;
}

std::string EncoderProcess::wait() {
  if (outcome_) return *outcome_;
  close_fd(stdin_fd_);
  int status = 0;
  pid_t r;
  do r = ::waitpid(pid_, &status, 0);
  while (r < 0 && errno == EINTR);
  if (stderr_reader_.joinable()) stderr_reader_.join();
  std::string outcome;
  if (r < 0) {
    outcome = std::string("wait failed: ") + std::strerror(errno);
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    outcome.clear();
  } else {
    outcome = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                  : "exit status " + std::to_string(WEXITSTATUS(status));
    std::lock_guard lock(stderr_mutex_);
    if (auto line = last_line(stderr_tail_); !line.empty()) outcome += ": " + line;
  }
  outcome_ = outcome;
  return outcome;
}

void EncoderProcess::kill() {
  if (!outcome_) ::kill(pid_, SIGKILL);
}

}  // namespace vellorand::screen_record
