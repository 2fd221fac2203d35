/*
 * Finds an ffmpeg binary, builds its command line and runs it as a child fed with raw frames. The
 * caller moves the pipe's write end out with take_stdin(); closing that end is what tells ffmpeg
 * to finish the file, so it has to happen before wait(). Meanwhile a reader thread keeps the tail
 * of the child's error output, from which wait() builds its error text. The stored outcome also
 * decides whether kill() and the destructor still act.
 */
#include "src/screen_record/encoder_process.hpp"

#include "src/lib/process/child_process.hpp"
#include "src/lib/process/find_program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>

namespace vellorand::screen_record {
namespace fs = std::filesystem;
namespace {

constexpr size_t kStderrTailBytes = 4096;
// Finishing the file after the last frame rewrites it once (faststart); a long recording takes a while.
constexpr std::chrono::minutes kFinishDeadline{5};

// Trailing blanks and newlines are skipped first, so "a\nb\n" gives "b": the end lands on index 2
// and the newline before it on 1. Blank text gives an empty string.
std::string last_line(const std::string& text) {
  size_t end = text.find_last_not_of(" \r\n\t");
  if (end == std::string::npos) return {};
  size_t start = text.find_last_of('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, end - start + 1);
}

}  // namespace

FfmpegSearch default_ffmpeg_search(const fs::path& resource_dir) {
  FfmpegSearch s;
  std::error_code ec;
  // If the link cannot be read, executable_dir stays empty and find_ffmpeg() leaves that candidate
  // out.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) s.executable_dir = exe.parent_path();
  if (!resource_dir.empty()) s.resource_dir = resource_dir;
  s.fixed = {"/usr/local/bin/ffmpeg", "/usr/bin/ffmpeg"};
  if (const char* path = std::getenv("PATH")) s.search_path = path;
  return s;
}

std::optional<fs::path> find_ffmpeg(const FfmpegSearch& search) {
  std::vector<fs::path> candidates;
  // An empty folder has to be skipped: joined with the name it would give the relative path
  // "ffmpeg", looked up in the current directory.
  if (!search.executable_dir.empty()) candidates.push_back(search.executable_dir / "ffmpeg");
  if (!search.resource_dir.empty()) candidates.push_back(search.resource_dir / "binaries" / "ffmpeg");
  candidates.insert(candidates.end(), search.fixed.begin(), search.fixed.end());
  return process::find_program(candidates, "ffmpeg", search.search_path);
}

std::vector<std::string> encoder_arguments(uint32_t width, uint32_t height, uint32_t fps,
                                           const std::string& output_path, PixelLayout input) {
  // Options before -i describe the raw input and those after it the output, hence two -pix_fmt.
  // Raw video has no header, so size and layout must match the written frames exactly. The yuv420p
  // output needs an even width and height.
  return {"-y",        "-hide_banner",
          "-loglevel", "error",
          "-f",        "rawvideo",
          "-pix_fmt",  ffmpeg_pixel_format(input),
          "-s",        std::to_string(width) + "x" + std::to_string(height),
          "-r",        std::to_string(fps),
          "-i",        "-",
          "-c:v",      "libx264",
          "-preset",   "ultrafast",
          "-crf",      "18",
          "-pix_fmt",  "yuv420p",
          "-movflags", "+faststart",
          output_path};
}

Result<std::unique_ptr<EncoderProcess>> EncoderProcess::spawn(const fs::path& program,
                                                              const std::vector<std::string>& args) {
  process::SpawnRequest request;
  request.program = program.string();
  request.args = args;
  request.stdout_mode = process::Stdio::null;
  auto child = process::spawn(request);
  if (!child) return err("failed to spawn ffmpeg: " + child.error().text);
  // A deeper pipe lets a whole frame or so wait while the encoder is busy.
  ::fcntl(child->stdin_fd.get(), F_SETPIPE_SZ, 1 << 20);
  return std::unique_ptr<EncoderProcess>(
      new EncoderProcess(child->pid, std::move(child->stdin_fd), std::move(child->stderr_fd)));
}

EncoderProcess::EncoderProcess(pid_t pid, UniqueFd stdin_fd, UniqueFd stderr_fd)
    : pid_(pid), stdin_fd_(std::move(stdin_fd)) {
  // The error pipe is drained for as long as the child holds it open: once full, it would block
  // ffmpeg and with it the frames.
  stderr_reader_ = std::thread([this, fd = std::move(stderr_fd)] {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(fd.get(), buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::lock_guard lock(stderr_mutex_);
      stderr_tail_.append(buf, static_cast<size_t>(n));
      // The oldest bytes go first: 4000 kept plus 200 just read makes 4200, so 104 are erased.
      if (stderr_tail_.size() > kStderrTailBytes) stderr_tail_.erase(0, stderr_tail_.size() - kStderrTailBytes);
    }
  });
}

EncoderProcess::~EncoderProcess() {
  stdin_fd_.reset();
  // Killing first keeps wait() from sitting through the finishing of a file; wait() then also
  // joins the reader.
  if (!outcome_) {
    kill();
    (void)wait();
  }
  if (stderr_reader_.joinable()) stderr_reader_.join();
}

UniqueFd EncoderProcess::take_stdin() { return std::move(stdin_fd_); }

Result<void> EncoderProcess::wait() {
  if (outcome_) return *outcome_;
  // This closes the input only if take_stdin() was not called. Otherwise the new owner must have
  // closed it, or ffmpeg waits for more frames until the deadline.
  stdin_fd_.reset();
  auto status = process::wait_for_exit(pid_, kFinishDeadline);
  // The reader stops at the end of the error pipe, so joining it here makes the tail complete
  // before it is quoted below.
  if (stderr_reader_.joinable()) stderr_reader_.join();
  Result<void> outcome;
  if (!status) {
    outcome = status.error();
  } else if (!status->success()) {
    std::string text = status->signal ? "killed by signal " + std::to_string(*status->signal)
                                      : "exit status " + std::to_string(status->code.value_or(-1));
    std::lock_guard lock(stderr_mutex_);
    if (auto line = last_line(stderr_tail_); !line.empty()) text += ": " + line;
    outcome = Error{text};
  }
  outcome_ = outcome;
  return outcome;
}

void EncoderProcess::kill() {
  // Once a child is reaped its pid can pass to another process, so a stored outcome holds the
  // signal back.
  if (!outcome_) ::kill(pid_, SIGKILL);
}

}  // namespace vellorand::screen_record
