#pragma once
// The ffmpeg child process that turns raw frames on its standard input into an H.264 MP4.
#include "src/lib/result.hpp"
#include "src/lib/unique_fd.hpp"
#include "src/screen_record/pixel_layout.hpp"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vellorand::screen_record {

struct FfmpegSearch {
  std::filesystem::path executable_dir;      // the running program's folder
  std::filesystem::path resource_dir;        // holds the sidecar binaries/ffmpeg; empty when unknown
  std::vector<std::filesystem::path> fixed;  // system locations tried in order
  std::string search_path;                   // $PATH, searched last
};

// The search the app uses: beside the executable, the sidecar, /usr/local/bin, /usr/bin, $PATH.
FfmpegSearch default_ffmpeg_search(const std::filesystem::path& resource_dir);
// The first candidate that is an executable file.
std::optional<std::filesystem::path> find_ffmpeg(const FfmpegSearch& search);

// The encoder's arguments after the program name, for input frames in `input`.
std::vector<std::string> encoder_arguments(uint32_t width, uint32_t height, uint32_t fps,
                                           const std::string& output_path, PixelLayout input = PixelLayout::bgra);

class EncoderProcess {
 public:
  // Starts `program` with `args` (no shell): standard input a pipe, output discarded, standard
  // error kept for the error text. It keeps the app's priority: on a loaded machine each frame
  // crosses the pipe in several turns, and a lowered encoder falls behind until frames are dropped.
  // Errors: "failed to spawn ffmpeg: <reason>", "no ffmpeg stdin".
  static Result<std::unique_ptr<EncoderProcess>> spawn(const std::filesystem::path& program,
                                                       const std::vector<std::string>& args);
  ~EncoderProcess();  // kills and reaps a child still running
  EncoderProcess(const EncoderProcess&) = delete;
  EncoderProcess& operator=(const EncoderProcess&) = delete;

  // The write end of the child's standard input; the caller owns it from now on.
  UniqueFd take_stdin();
  // Waits for the child to exit (once; later calls answer the same), ending it if it has not
  // finished the file within a few minutes of the end of its input. The error is "exit status N" or
  // "killed by signal N", with the last error line ffmpeg printed.
  Result<void> wait();
  void kill();
  pid_t pid() const { return pid_; }

 private:
  EncoderProcess(pid_t pid, UniqueFd stdin_fd, UniqueFd stderr_fd);
  pid_t pid_;
  UniqueFd stdin_fd_;
  std::mutex stderr_mutex_;
  std::string stderr_tail_;
  std::optional<Result<void>> outcome_;
  std::thread stderr_reader_;  // last: started once the rest exists
};

}  // namespace vellorand::screen_record
