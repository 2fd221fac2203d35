// The recorder's Wayland layer: monitors from the compositor's outputs, the picture through the
// desktop portal's screen cast and PipeWire, and the cursor from the cast's cursor metadata.
// An ordinary Wayland client is never told about mouse buttons outside its own windows, so a
// Wayland recording has a cursor track (where the portal sends the cursor apart) but no clicks.
#include "src/screen_record/capture_platform.hpp"
#include "src/screen_record/pipewire_frame_source.hpp"
#include "src/screen_record/portal_screencast.hpp"
#include "src/screen_record/wl_outputs.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace vellorand::screen_record {
namespace {

namespace fs = std::filesystem;

// Cursor positions from the stream's thread to the recorder's input thread.
class CursorFeed {
 public:
  void push(const MouseEvent& event) {
    std::lock_guard lock(mutex_);
    if (!events_.empty() && events_.back().x == event.x && events_.back().y == event.y) return;
    if (last_ && last_->x == event.x && last_->y == event.y) return;
    last_ = event;
    events_.push_back(event);
    wake_.notify_all();
  }
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    wake_.notify_all();
  }
  // Blocks until events arrive or stop(); false once stopped.
  bool wait(std::deque<MouseEvent>& out) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return stopped_ || !events_.empty(); });
    out.swap(events_);
    return !stopped_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<MouseEvent> events_;
  std::optional<MouseEvent> last_;
  bool stopped_ = false;
};

class FeedMouseTap final : public MouseTap {
 public:
  explicit FeedMouseTap(std::shared_ptr<CursorFeed> feed) : feed_(std::move(feed)) {}
  bool install() override { return feed_ != nullptr; }
  void run(const std::function<void()>& on_listening, const std::function<void(const MouseEvent&)>& on_event) override {
    on_listening();
    std::deque<MouseEvent> batch;
    for (;;) {
      const bool more = feed_->wait(batch);
      for (const auto& e : batch) on_event(e);
      batch.clear();
      if (!more) return;
    }
  }
  void stop() override {
    if (feed_) feed_->stop();
  }

 private:
  std::shared_ptr<CursorFeed> feed_;
};

std::string read_token(const fs::path& file) {
  std::ifstream in(file);
  std::string token;
  std::getline(in, token);
  return token;
}

void write_token(const fs::path& file, const std::string& token) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  const fs::path partial = file.string() + ".tmp";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << token << '\n';
    if (!out) return;
  }
  fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, ignored);
  fs::rename(partial, file, ignored);
}

class WaylandCapturePlatform final : public CapturePlatform {
 public:
  explicit WaylandCapturePlatform(fs::path token_file) : token_file_(std::move(token_file)) {}

  std::vector<DisplayTarget> displays() override {
    auto outputs = wl::query_outputs();
    // Wayland has no primary monitor: the one at the origin of the layout stands for it.
    auto primary =
        std::find_if(outputs.begin(), outputs.end(), [](const wl::Output& o) { return o.x == 0 && o.y == 0; });
    if (primary == outputs.end() && !outputs.empty()) primary = outputs.begin();
    std::vector<DisplayTarget> out;
    for (auto it = outputs.begin(); it != outputs.end(); ++it) {
      const double scale = it->scale;
      out.push_back(DisplayTarget{it->id, it->name, double(it->x - primary->x), double(it->y - primary->y),
                                  it->width_px / scale, it->height_px / scale, it->width_px, it->height_px,
                                  it == primary});
    }
    return out;
  }

  // The portal asks the user when the recording starts (or restores the earlier answer); until
  // then there is nothing to ask, so access stands as long as a portal can cast a monitor.
  bool capture_access_granted() override { return portal::screencast_offer().has_value(); }
  bool request_capture_access() override { return capture_access_granted(); }

  Result<std::unique_ptr<FrameSource>> start_capture(const DisplayTarget& display, const PixelRect& region) override {
    std::string new_token;
    auto cast = portal::start_screencast(token_file_.empty() ? "" : read_token(token_file_), new_token);
    if (!cast) return cast.error();
    if (!new_token.empty() && !token_file_.empty()) write_token(token_file_, new_token);

    // The user may pick another monitor in the portal's picker than the one asked for: the whole
    // of the picked one is recorded then, and a region only on the monitor it was drawn on.
    DisplayTarget shown = display;
    PixelRect wanted = region;
    if (auto position = (*cast)->position()) {
      const bool same =
          position->first == static_cast<int32_t>(display.x) && position->second == static_cast<int32_t>(display.y);
      const bool whole = region.x == 0 && region.y == 0 && region.width + 1 >= display.width_px &&
                         region.height + 1 >= display.height_px;
      if (!same && !whole) return err("NotSupported");
      if (!same) {
        for (const auto& d : displays())
          if (static_cast<int32_t>(d.x) == position->first && static_cast<int32_t>(d.y) == position->second) shown = d;
        wanted = {0, 0, shown.width_px & ~1u, shown.height_px & ~1u};
      }
    }

    auto feed = std::make_shared<CursorFeed>();
    const bool metadata = (*cast)->cursor_as_metadata();
    pipewire::CursorSink sink;
    if (metadata) {
      sink = [feed, shown](double fx, double fy) {
        feed->push(MouseEvent{MouseEvent::Kind::move, 0, shown.x + fx * shown.width, shown.y + fy * shown.height});
      };
    }
    auto source = pipewire::open_frame_source(std::move(*cast), wanted, shown.width_px, shown.height_px, sink);
    if (!source) return source.error();
    std::lock_guard lock(mutex_);
    feed_ = metadata ? feed : nullptr;
    return source;
  }

  // The cursor of the capture started last; a tap that cannot install where the portal keeps
  // the cursor to itself.
  std::unique_ptr<MouseTap> mouse_tap() override {
    std::lock_guard lock(mutex_);
    return std::make_unique<FeedMouseTap>(feed_);
  }

 private:
  fs::path token_file_;
  std::mutex mutex_;
  std::shared_ptr<CursorFeed> feed_;
};

}  // namespace

std::shared_ptr<CapturePlatform> wayland_capture_platform(const std::filesystem::path& restore_token_file) {
  return std::make_shared<WaylandCapturePlatform>(restore_token_file);
}

}  // namespace vellorand::screen_record
