// Recording throughput: captures a busy 1920 × 1080 Xvfb screen through the frame pump into the
// real encoder (planar frames converted in the capture thread, as the recorder does), per x264
// preset and frame rate, and prints the share of frames captured fresh, the drain time after stop,
// CPU use, memory and the machine's load.
//   screen_record_bench [seconds per run, default 20] [presets, default "ultrafast superfast veryfast"] [x11|wayland]
// "wayland" records the monitor of the Wayland session it runs in through the desktop portal
// instead (bench/screen_record.sh starts a headless one with a busy window).
#include "src/screen_record/capture_geometry.hpp"
#include "src/screen_record/encoder_process.hpp"
#include "src/screen_record/frame_pump.hpp"
#include "src/screen_record/thread_priority.hpp"
#include "tests/native/screen_record/fakes.hpp"
#include "tests/native/screen_record/test_support.hpp"
#include "tests/native/screen_record/x11_paint.hpp"
#include "tests/native/screen_record/xvfb_server.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

using namespace vellorand::screen_record;
using namespace vellorand::screen_record::testing;
using namespace std::chrono;

namespace {

double cpu_seconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double rss_mib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// The `q` quantile of `values` in milliseconds (0 when there are none).
double quantile_ms(std::vector<nanoseconds> values, double q) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(q * values.size()));
  std::nth_element(values.begin(), values.begin() + at, values.end());
  return duration<double, std::milli>(values[at]).count();
}

// Where the capture thread's time went, over one run: how late it woke, how long the read from
// the X server and the conversion took, and what became of each frame. A picture counts as
// strictly fresh when it was read before the next frame was due, so it cannot show a later instant.
std::string timing_summary(const std::vector<FrameTiming>& timings, uint32_t fps) {
  const auto period = nanoseconds(1'000'000'000LL / fps);
  std::vector<nanoseconds> woke, hold, grab, convert;
  size_t fates[6] = {}, strict = 0;
  for (const FrameTiming& t : timings) {
    ++fates[static_cast<int>(t.fate)];
    woke.push_back(t.woke);
    if (t.fate == FrameFate::captured) {
      hold.push_back(t.held - t.woke);
      grab.push_back(t.grabbed - t.held);
      convert.push_back(t.prepared - t.grabbed);
      strict += t.grabbed < period;
    }
    strict += t.fate == FrameFate::unchanged;
  }
  char line[400];
  std::snprintf(line, sizeof line,
                "    wake late ms p50 %.2f p99 %.2f max %.1f | buffer ms p99 %.2f max %.1f | grab ms p50 %.2f p99 %.2f "
                "| convert ms p50 %.2f p99 %.2f"
                " | captured %zu (strict %.1f%%) unchanged %zu late %zu no-buffer %zu unreadable %zu dropped %zu",
                quantile_ms(woke, 0.5), quantile_ms(woke, 0.99), quantile_ms(woke, 1), quantile_ms(hold, 0.99),
                quantile_ms(hold, 1), quantile_ms(grab, 0.5), quantile_ms(grab, 0.99), quantile_ms(convert, 0.5),
                quantile_ms(convert, 0.99), fates[0], timings.empty() ? 0.0 : 100.0 * strict / timings.size(), fates[1],
                fates[2], fates[3], fates[4], fates[5]);
  return line;
}

double load_average() {
  double one = 0;
  std::ifstream("/proc/loadavg") >> one;
  return one;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::vector<std::string> presets;
  std::istringstream preset_list(argc > 2 ? argv[2] : "ultrafast superfast veryfast");
  for (std::string p; preset_list >> p;) presets.push_back(p);
  const bool wayland = argc > 3 && std::string(argv[3]) == "wayland";
  std::unique_ptr<Xvfb> server;
  if (!wayland) {
    server = std::make_unique<Xvfb>("1920x1080x24");
    if (server->display().empty()) {
      std::fprintf(stderr, "Xvfb did not start\n");
      return 1;
    }
    setenv("DISPLAY", server->display().c_str(), 1);
  }
  auto ffmpeg = find_ffmpeg(default_ffmpeg_search({}));
  if (!ffmpeg) {
    std::fprintf(stderr, "no ffmpeg\n");
    return 1;
  }
  auto platform = wayland ? wayland_capture_platform({}) : x11_capture_platform();
  const auto display = platform->displays().at(0);
  TempDir temp;
  RecordingAppHandle app(temp.path());
  std::unique_ptr<Scribbler> scribbler = wayland ? nullptr : std::make_unique<Scribbler>();

  ThreadPriority capture;
  std::thread([&] { capture = raise_thread_priority(10); }).join();
  std::printf("%s: %u cores; the capture thread runs %s (this process at nice %d)\n", wayland ? "Wayland" : "X11",
              std::thread::hardware_concurrency(),
              capture.real_time ? "real-time" : ("at nice " + std::to_string(capture.nice)).c_str(),
              getpriority(PRIO_PROCESS, 0));
  std::printf("%-10s %4s %8s %8s %7s %9s %8s %8s %8s %8s %12s %8s %6s\n", "preset", "fps", "frames", "expected",
              "fresh%", "repeated", "dropped", "drain s", "app CPU", "enc CPU", "app MiB", "enc MiB", "load");
  for (const std::string& preset : presets) {
    for (uint32_t fps : {30u, 60u}) {
      auto region = plan_capture(display, {}, {})->region;
      auto source = platform->start_capture(display, region);
      if (!source) {
        std::fprintf(stderr, "capture did not start: %s\n", source.error().text.c_str());
        return 1;
      }
      const std::string out = (temp.path() / "bench.mp4").string();
      auto args = encoder_arguments(region.width, region.height, fps, out, PixelLayout::i420);
      *(std::find(args.begin(), args.end(), std::string("-preset")) + 1) = preset;
      auto encoder = EncoderProcess::spawn(*ffmpeg, args);
      if (!encoder) return 1;

      const double app_cpu0 = cpu_seconds(RUSAGE_SELF), enc_cpu0 = cpu_seconds(RUSAGE_CHILDREN);
      const auto start = steady_clock::now();
      FramePump pump(std::move(*source), (*encoder)->take_stdin(), app, start, fps, PixelLayout::i420);
      std::vector<FrameTiming> timings;
      timings.reserve((seconds + 5) * fps);
      pump.record_timings(&timings);
      pump.start();
      double app_first = 0, app_peak = 0, app_last = 0, enc_peak = 0;
      for (int tick = 0; steady_clock::now() < start + seconds * 1s; ++tick) {
        if (scribbler) scribbler->draw(8);
        if (tick % fps == 0) {
          app_last = rss_mib(getpid());
          if (app_first == 0) app_first = app_last;
          app_peak = std::max(app_peak, app_last);
          enc_peak = std::max(enc_peak, rss_mib((*encoder)->pid()));
        }
        std::this_thread::sleep_until(start + (tick + 1) * microseconds(1'000'000 / fps));
      }
      const auto stopped = steady_clock::now();
      pump.request_stop(stopped);
      const PumpOutcome outcome = pump.join();
      const auto ended = (*encoder)->wait();
      const std::string failure = ended ? std::string() : ended.error().text;
      const double drain = duration<double>(steady_clock::now() - stopped).count();
      const double wall = duration<double>(steady_clock::now() - start).count();
      const double expected = recorder_ms(start, stopped) * fps / 1000.0;
      const double fresh = outcome.frames_written - outcome.frames_repeated;
      std::printf("%-10s %4u %8llu %8.0f %6.1f%% %9llu %8llu %8.2f %7.0f%% %7.0f%% %4.0f/%3.0f/%3.0f %8.0f %6.1f%s\n",
                  preset.c_str(), fps, static_cast<unsigned long long>(outcome.frames_written), expected,
                  100 * fresh / expected, static_cast<unsigned long long>(outcome.frames_repeated),
                  static_cast<unsigned long long>(outcome.frames_dropped), drain,
                  100 * (cpu_seconds(RUSAGE_SELF) - app_cpu0) / wall,
                  100 * (cpu_seconds(RUSAGE_CHILDREN) - enc_cpu0) / wall, app_first, app_peak, app_last, enc_peak,
                  load_average(), failure.empty() ? "" : ("  encoder: " + failure).c_str());
      std::printf("%s\n", timing_summary(timings, fps).c_str());
      if (const char* folder = std::getenv("BENCH_TRACE")) {
        // One line a frame, times in microseconds from its due time, for a closer look.
        std::ofstream trace(std::string(folder) + "/" + preset + "-" + std::to_string(fps) + ".csv");
        trace << "frame,fate,woke_us,held_us,grabbed_us,prepared_us\n";
        for (size_t i = 0; i < timings.size(); ++i) {
          const FrameTiming& t = timings[i];
          trace << i << ',' << static_cast<int>(t.fate) << ',' << t.woke.count() / 1000 << ',' << t.held.count() / 1000
                << ',' << t.grabbed.count() / 1000 << ',' << t.prepared.count() / 1000 << '\n';
        }
      }
      std::fflush(stdout);
    }
  }
  std::printf(
      "fresh%%: frames captured on time (or proved unchanged) against frames expected; repeated: late captures\n"
      "written again;\n"
      "dropped: not written because the encoder was the whole backlog behind.\n"
      "drain s: from the stop request until the encoder has finished the file.\n"
      "CPU in %% of one core over the run; app MiB first/peak/last; load: one-minute load average at the end.\n");
  return 0;
}
