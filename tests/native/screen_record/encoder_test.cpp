/*
 * Checks how the ffmpeg executable is found, which arguments it receives, and how a spawned child
 * is fed and waited for. The search test starts with nothing runnable and adds scripts from the
 * last place searched to the first, so each new one must win over those already there. The child
 * tests use small shell scripts as the encoder and run spawn, take stdin, close it, then wait.
 */
#include "test_support.hpp"

#include "src/lib/startup/process_setup.hpp"
#include "src/screen_record/encoder_process.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
namespace fs = std::filesystem;

TEST(FfmpegSearch, TriesEachPlaceInOrderAndSkipsWhatCannotRun) {
  TempDir exe, res, fixed, path_a, path_b;
  fs::create_directories(res.path() / "binaries");
  // Written without an execute bit, so a search that tested only for existence would return it.
  std::ofstream(fixed.path() / "not-executable") << "data";
  FfmpegSearch search{exe.path(),
                      res.path(),
                      {fixed.path() / "not-executable", fixed.path() / "missing"},
                      "relative/dir::" + path_a.path().string() + ":" + path_b.path().string()};

  EXPECT_FALSE(find_ffmpeg(search));
  auto on_path = path_b.script("ffmpeg", "exit 0");
  EXPECT_EQ(find_ffmpeg(search), on_path);
  auto sidecar = res.script("binaries/ffmpeg", "exit 0");
  EXPECT_EQ(find_ffmpeg(search), sidecar);
  auto beside = exe.script("ffmpeg", "exit 0");
  EXPECT_EQ(find_ffmpeg(search), beside);
}

TEST(EncoderProcess, CommandLineFeedsRawFramesToH264) {
  // Raw video carries no header, so pixel format, size and rate must come before the input they
  // describe.
  EXPECT_EQ(
      encoder_arguments(1600, 1200, 30, "/tmp/out.mp4"),
      (std::vector<std::string>{"-y",      "-hide_banner", "-loglevel",  "error",       "-f",   "rawvideo", "-pix_fmt",
                                "bgra",    "-s",           "1600x1200",  "-r",          "30",   "-i",       "-",
                                "-c:v",    "libx264",      "-preset",    "ultrafast",   "-crf", "18",       "-pix_fmt",
                                "yuv420p", "-movflags",    "+faststart", "/tmp/out.mp4"}));
}

TEST(EncoderProcess, ReportsHowTheChildEnded) {
  // As in the app: a child that is already gone makes the write fail, not the process end.
  vellorand::startup::prepare_process();
  TempDir dir;
  struct Case {
    const char* body;
    std::string outcome;
  };
  const Case cases[] = {
      {"cat > /dev/null", ""},
      {"cat > /dev/null; echo 'first' >&2; echo 'Conversion failed!' >&2; exit 3", "exit status 3: Conversion failed!"},
      {"kill -9 $$", "killed by signal 9"},
      // The arguments arrive as they are, with no shell in between.
      {"[ \"$1\" = 'a b;$(x)' ] || exit 7", ""},
  };
  for (const auto& c : cases) {
    auto p = EncoderProcess::spawn(dir.script("enc", c.body), {"a b;$(x)"});
    ASSERT_TRUE(p) << p.error().text;
    // The test now owns the write end. The `cat` bodies finish only at end of input, so without
    // the reset below, wait would block.
    vellorand::UniqueFd fd = (*p)->take_stdin();
    // A body that never reads may exit before or after this write, so both a full write and EPIPE
    // are accepted.
    const ssize_t wrote = write(fd.get(), "frame", 5);
    ASSERT_TRUE(wrote == 5 || (wrote == -1 && errno == EPIPE)) << c.body;
    fd.reset();
    auto outcome = [&] {
      auto ended = (*p)->wait();
      return ended ? std::string() : ended.error().text;
    };
    EXPECT_EQ(outcome(), c.outcome) << c.body;
    // A process can be reaped only once, so the second wait has to answer from a kept result.
    EXPECT_EQ(outcome(), c.outcome) << "answers the same once reaped";
  }
  EXPECT_TRUE(no_children_left());
}
