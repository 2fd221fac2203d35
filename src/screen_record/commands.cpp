/*
 * Starts, stops and cancels a screen recording, and lists the displays. Starting picks a display,
 * plans the region, opens the capture, spawns ffmpeg and then runs two threads: the frame pump
 * feeds the encoder while the input thread fills the cursor and click lists. The finished
 * ActiveRecording is stored in ScreenRecordState under its mutex. Stop and cancel both take it out
 * again, so one recording is wound up by one caller. Either way the threads end before the encoder
 * is waited for.
 */
#include "src/screen_record/commands.hpp"

#include "src/lib/utf8.hpp"
#include "src/screen_record/capture_geometry.hpp"
#include "src/screen_record/encoder_process.hpp"
#include "src/screen_record/frame_pump.hpp"
#include "src/screen_record/input_thread.hpp"
#include "src/screen_record/uuid.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace vellorand::screen_record {
namespace fs = std::filesystem;

// All that one running recording owns. screen_record_start fills in encoder, pump and input before
// the object reaches discard or the state, so the code that ends a recording uses them without
// null checks. Members are destroyed in reverse order, so input and pump go before the encoder.
class ActiveRecording {
 public:
  std::string output_path;
  std::unique_ptr<EncoderProcess> encoder;
  Clock::time_point start;
  std::shared_ptr<CursorList> cursor;
  std::shared_ptr<ClickList> clicks;
  double crop_x = 0, crop_y = 0;
  std::unique_ptr<FramePump> pump;
  std::unique_ptr<InputThread> input;
  uint32_t width = 0, height = 0, fps = 1;
  float scale_factor = 1;
};

namespace {

// The portal's answer is kept beside the app's data, so that its picker is asked once.
std::filesystem::path restore_token_file(const AppPaths& paths) {
  return paths.app_data.empty() ? std::filesystem::path() : paths.app_data / "screencast-restore-token";
}

std::shared_ptr<CapturePlatform> platform_of(ScreenRecordState& state, const AppPaths& paths) {
  // A platform already set in the environment is used as it is; otherwise the session's own is
  // made at first need and kept for later recordings.
  if (!state.env.platform) state.env.platform = session_capture_platform(restore_token_file(paths));
  return state.env.platform;
}

fs::path temp_folder(const AppPaths& paths) {
  if (!paths.temp.empty()) return paths.temp;
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return tmp && *tmp ? fs::path(tmp) : fs::path("/tmp");
}

// Moving the pointer out leaves the state empty, so a second stop or cancel finds nothing. The
// slow joins and waits then happen after the lock is released.
std::unique_ptr<ActiveRecording> take(ScreenRecordState& state) {
  std::lock_guard lock(state.mutex);
  return std::move(state.active);
}

// Ends both threads: frames due from `at` on are not written, and no mouse event is recorded
// once this returns.
PumpOutcome end_threads(ActiveRecording& rec, Clock::time_point at) {
  // The pump gets its cut-off before the wait for the input thread, so that wait does not lengthen
  // the video.
  rec.pump->request_stop(at);
  rec.input->stop_and_join();
  return rec.pump->join();
}

void discard(ActiveRecording& rec) {
  end_threads(rec, Clock::now());
  // Killed first, so the wait is for the process to go and not for the video to be finished. The
  // file is removed last, when the encoder can no longer write to it.
  rec.encoder->kill();
  (void)rec.encoder->wait();
  std::error_code ignored;
  fs::remove(rec.output_path, ignored);
}

// Keeps the items up to and including t_ms: with 5000, an item at 5000 stays and one at 5001 is
// dropped.
template <class T>
std::vector<T> until(const std::vector<T>& items, uint32_t t_ms) {
  std::vector<T> out;
  for (const auto& item : items)
    if (item.t_ms <= t_ms) out.push_back(item);
  return out;
}

std::string area_text(const std::optional<CropRect>& area) {
  if (!area) return "None";
  return "Some(" + describe(*area) + ")";
}

}  // namespace

ScreenRecordState::ScreenRecordState() = default;
ScreenRecordState::ScreenRecordState(RecorderEnvironment e) : env(std::move(e)) {}
// A recording still active when the state goes is thrown away, its file included.
ScreenRecordState::~ScreenRecordState() {
  if (active) discard(*active);
}

// The temporary shared_ptr lives until the whole return expression is done, so the platform
// outlasts the call.
Result<Json> screen_record_list_displays() { return screen_record_list_displays(*session_capture_platform({})); }

Result<Json> screen_record_list_displays(CapturePlatform& platform) {
  return to_json(display_infos(platform.displays()));
}

Result<Json> screen_record_start(AppHandle& app, ScreenRecordState& state, uint32_t display_id, uint32_t fps,
                                 float scale_factor, std::optional<CropRect> crop,
                                 std::optional<PointF> crop_origin_primary) {
  {
    std::lock_guard lock(state.mutex);
    if (state.active) return err("Recording already in progress");
  }
  if (fps < 1) return err("fps must be at least 1");
  auto platform = platform_of(state, app.paths());
  // The request is made just when access is not granted yet, and a request granted at once lets
  // the start go on.
  if (!platform->capture_access_granted() && !platform->request_capture_access()) {
    return err(
        "Permission demandée. Ouvre Réglages Système → Confidentialité et sécurité → Enregistrement de l'écran, "
        "active Vellorand, puis relance l'application.");
  }

  auto display = choose_display(platform->displays(), display_id);
  if (!display) return err("failed to build capturer: NotSupported");
  auto plan = plan_capture(*display, crop, crop_origin_primary);
  if (!plan) return plan.error();

  std::fprintf(stderr, "[screen_record] display_id=%u crop=%s crop_area=%s sf=%s\n", display_id,
               crop ? ("Some(" + describe(*crop) + ")").c_str() : "None", area_text(plan->area).c_str(),
               shortest_text(scale_factor).c_str());
  std::fflush(stderr);

  auto capture = platform->start_capture(*display, plan->region);
  if (!capture) return err("failed to build capturer: " + capture.error().text);
  std::unique_ptr<FrameSource> source = std::move(*capture);
  // Read from the source before it is moved into the pump, and used from here on instead of the
  // planned size, because the encoder must be told the size of the frames it will really get.
  const uint32_t width = source->width(), height = source->height();
  std::fprintf(stderr, "[screen_record] output_frame_size=[%u,%u]\n", width, height);
  std::fflush(stderr);

  // The path travels back as JSON text, so it is the UTF-8 form of the path that ffmpeg writes.
  const std::string output_path =
      lossy_utf8((temp_folder(app.paths()) / ("vellorand-rec-" + random_uuid_v4() + ".mp4")).string());
  auto ffmpeg = state.env.find_ffmpeg ? state.env.find_ffmpeg(app.paths())
                                      : find_ffmpeg(default_ffmpeg_search(app.paths().resource));
  if (!ffmpeg) return err("ffmpeg not found. Install via `brew install ffmpeg` or ship the sidecar bundle.");
  // Size, fps and pixel layout must agree with what the pump is given below, since raw frames
  // carry no header to correct a mismatch. I420 stores colour at half the width and height, which
  // is why the sizes are kept even.
  auto encoder = EncoderProcess::spawn(*ffmpeg, encoder_arguments(width, height, fps, output_path, PixelLayout::i420));
  if (!encoder) return encoder.error();

  auto rec = std::make_unique<ActiveRecording>();
  rec->output_path = output_path;
  rec->encoder = std::move(*encoder);
  // The shared zero point for frames, mouse events and the final duration. It is taken after the
  // spawn, so the time ffmpeg needs to launch is not counted.
  rec->start = Clock::now();
  rec->cursor = std::make_shared<CursorList>();
  rec->clicks = std::make_shared<ClickList>();
  rec->crop_x = plan->origin_x;
  rec->crop_y = plan->origin_y;
  rec->width = width;
  rec->height = height;
  rec->fps = fps;
  rec->scale_factor = scale_factor;
  rec->pump = std::make_unique<FramePump>(std::move(source), rec->encoder->take_stdin(), app, rec->start, fps,
                                          PixelLayout::i420);
  rec->input = std::make_unique<InputThread>(platform->mouse_tap(), rec->cursor, rec->clicks, rec->start);
  try {
    rec->pump->start();
    rec->input->start();
  } catch (const std::system_error& e) {
    // If the second start throws, the pump is already running, so the recording is wound down as a
    // whole.
    discard(*rec);
    return err(std::string("failed to start the recording threads: ") + e.what());
  }

  std::lock_guard lock(state.mutex);
  // Stored once both threads have started, so stop and cancel never meet a half-built recording.
  state.active = std::move(rec);
  return Json(nullptr);
}

Result<Json> screen_record_stop(ScreenRecordState& state) {
  auto rec = take(state);
  if (!rec) return err("No active recording");
  // The recording ends now: the video, the cursor track and the clicks all stop at this instant,
  // whatever time the encoder then takes to finish the file.
  const auto stopped = Clock::now();
  const PumpOutcome pump = end_threads(*rec, stopped);
  const Result<void> encoded = rec->encoder->wait();
  // Either side can report the failure. The encoder's own error text is preferred, and the plain
  // sentence is for an encoder that ended well although a write to it failed. No partial file is
  // left to the caller.
  if (pump.write_failed || !encoded) {
    std::error_code ignored;
    fs::remove(rec->output_path, ignored);
    return err("ffmpeg failed while recording (" +
               (encoded ? std::string("it stopped reading frames") : lossy_utf8(encoded.error().text)) + ")");
  }

  RecordingResult r;
  r.output_path = rec->output_path;
  r.width = rec->width;
  r.height = rec->height;
  // Measured to the stop instant, not to now, so the time spent joining and encoding is left out.
  r.duration_ms = recorder_ms(rec->start, stopped);
  r.fps = rec->fps;
  r.backing_scale_factor = rec->scale_factor;
  r.crop_x_logical = rec->crop_x;
  r.crop_y_logical = rec->crop_y;
  // The input thread may record events between the stop instant and its join, so those later than
  // the duration are cut. The join has already happened, so the lists no longer grow.
  r.cursor_track = until(rec->cursor->copy(), r.duration_ms);
  r.clicks = until(rec->clicks->copy(), r.duration_ms);
  return to_json(r);
}

// Cancelling with nothing active succeeds as well, so callers need not check first.
Result<Json> screen_record_cancel(ScreenRecordState& state) {
  auto rec = take(state);
  if (rec) discard(*rec);
  return Json(nullptr);
}

}  // namespace vellorand::screen_record
