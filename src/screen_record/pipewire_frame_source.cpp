/*
 * Receives a monitor's picture from a PipeWire screen cast and serves the wanted region as tightly
 * packed four-byte pixels. PipeWire's loop thread negotiates the format, crops each new picture
 * into back_ and swaps it into latest_; the capturing thread's grab() swaps latest_ into front_
 * and reads from there. Thus neither side waits for more than a copy of one picture. mutex_ guards
 * the swaps, the crop and the flags, while the loop's own lock guards the PipeWire objects. open()
 * must succeed before the size or a picture is asked for, since the first picture fixes the size.
 */
#include "src/screen_record/pipewire_frame_source.hpp"

#include "src/screen_record/capture_geometry.hpp"

#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace vellorand::screen_record::pipewire {
namespace {

// Room for the cursor's metadata with a bitmap of up to 256 × 256 pixels.
constexpr size_t cursor_meta_size(uint32_t side) {
  // A side of 64 adds 64 * 64 * 4 = 16384 bytes of bitmap to the two headers.
  return sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + size_t(side) * side * 4;
}
constexpr auto kFirstPictureWait = std::chrono::seconds(10);

void ensure_pipewire() {
  // pw_init() has to come before other PipeWire calls; the flag keeps it to one run per process,
  // even when several sources open at once.
  static std::once_flag once;
  std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

class PipeWireFrameSource final : public FrameSource {
 public:
  PipeWireFrameSource(std::unique_ptr<portal::ScreenCast> cast, const PixelRect& region, uint32_t monitor_w,
                      uint32_t monitor_h, CursorSink on_cursor)
      : cast_(std::move(cast)),
        wanted_(region),
        monitor_w_(monitor_w),
        monitor_h_(monitor_h),
        on_cursor_(std::move(on_cursor)) {}

  ~PipeWireFrameSource() override {
    if (loop_) {
      // The loop thread is still running, so its lock keeps callbacks out while the stream and
      // core go away. The null checks matter because open() can give up after any of its steps.
      pw_thread_loop_lock(loop_);
      if (stream_) {
        pw_stream_disconnect(stream_);
        pw_stream_destroy(stream_);
      }
      if (core_) pw_core_disconnect(core_);
      pw_thread_loop_unlock(loop_);
      // Stopping joins the loop thread, which may need the lock to finish, so the lock is released
      // above. The context goes after its core, and the loop after everything that runs on it.
      pw_thread_loop_stop(loop_);
      if (context_) pw_context_destroy(context_);
      pw_thread_loop_destroy(loop_);
    }
  }

  // Connects to the cast's node and waits for its first picture.
  bool open() {
    ensure_pipewire();
    const int fd = cast_->take_pipewire_fd();
    loop_ = pw_thread_loop_new("vellorand-cast", nullptr);
    if (!loop_) return false;
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
    if (!context_ || pw_thread_loop_start(loop_) != 0) return false;
    // The loop already runs on its own thread, so from here to the unlock its objects are touched
    // only under its lock.
    pw_thread_loop_lock(loop_);
    core_ = pw_context_connect_fd(context_, fd, nullptr, 0);  // takes the descriptor
    if (core_) {
      stream_ = pw_stream_new(core_, "vellorand-recorder",
                              pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    }
    bool connected = false;
    if (stream_) {
      static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.param_changed = [](void* self, uint32_t id, const spa_pod* param) {
          static_cast<PipeWireFrameSource*>(self)->on_param(id, param);
        };
        e.process = [](void* self) { static_cast<PipeWireFrameSource*>(self)->on_process(); };
        e.state_changed = [](void* self, pw_stream_state, pw_stream_state state, const char* error) {
          if (state != PW_STREAM_STATE_ERROR) return;
          std::fprintf(stderr, "[screen_record] screen cast stream failed: %s\n", error ? error : "?");
          static_cast<PipeWireFrameSource*>(self)->fail();
        };
        return e;
      }();
      // The listener is attached before connecting, so that the first format event finds it.
      pw_stream_add_listener(stream_, &listener_, &events, this);
      uint8_t buffer[1024];
      spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
      spa_rectangle size_default{1920, 1080}, size_min{1, 1}, size_max{16384, 16384};
      spa_fraction rate_default{60, 1}, rate_min{0, 1}, rate_max{1000, 1};
      const spa_pod* params[1];
      // In an enum choice the first value is the preferred one and is then listed again among the
      // alternatives: five entries for four formats. All four take four bytes a pixel, which the
      // copying in take_picture() relies on. The minimum rate of 0/1 admits streams that send
      // pictures only on change.
      params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
          &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
          SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
          SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                                 SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
          SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size_default, &size_min, &size_max),
          SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate_default, &rate_min, &rate_max)));
      // Without the real-time flag, process runs on the loop thread like the other events, so
      // on_param() and on_process() do not overlap.
      connected =
          pw_stream_connect(stream_, PW_DIRECTION_INPUT, cast_->node_id(),
                            static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
                            params, 1) == 0;
    }
    // The loop lock must be free before the wait below: the loop thread needs it to deliver the
    // very picture that is awaited.
    pw_thread_loop_unlock(loop_);
    if (!connected) return false;
    std::unique_lock lock(mutex_);
    // A stream error sets failed_ and ends the wait early; a silent stream ends it after ten
    // seconds with fresh_ still false.
    ready_.wait_for(lock, kFirstPictureWait, [&] { return fresh_ || failed_; });
    if (!fresh_) return false;
    // From now on on_param() keeps the width and height, because the encoder is started with them.
    established_ = true;
    swap_in();
    return true;
  }

  uint32_t width() const override { return crop_.width; }
  uint32_t height() const override { return crop_.height; }

  std::span<const uint8_t> grab() override {
    std::lock_guard lock(mutex_);
    // An empty span fails the size check in FramePump::capture_loop(), which then repeats the last
    // picture.
    if (failed_) return {};
    if (fresh_) swap_in();
    // With nothing new this is the previous picture again. The span stays valid until the next
    // grab(), since the stream thread writes only back_ and swaps it only with latest_.
    return front_;
  }

  // The compositor sends a picture only when the monitor changed: none since the last grab proves
  // the picture is still the screen's.
  bool unchanged_since_grab() override {
    std::lock_guard lock(mutex_);
    // A failed stream must not pass for a still screen, so it answers false and the caller goes on
    // to grab().
    return !fresh_ && !failed_;
  }

 private:
  // Stream thread.
  void on_param(uint32_t id, const spa_pod* param) {
    // A null param means that the format was cleared; the last one stays in place.
    if (id != SPA_PARAM_Format || !param) return;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) < 0) return;
    {
      std::lock_guard lock(mutex_);
      format_ = info.format;
      stream_w_ = info.size.width;
      stream_h_ = info.size.height;
      // The region is in monitor pixels, while the stream may have another size.
      PixelRect crop = scale_region(wanted_, monitor_w_, monitor_h_, stream_w_, stream_h_);
      // The encoder was started at the first size: a stream that changes size later keeps it, and
      // one that can no longer hold it ends the capture.
      if (established_) {
        crop.width = crop_.width, crop.height = crop_.height;
        // A crop 1280 wide at x 800 ends at 2080 and no longer fits a stream 1920 wide. Nobody
        // needs waking here, as open() has stopped waiting once established_ is set.
        if (crop.x + crop.width > stream_w_ || crop.y + crop.height > stream_h_) failed_ = true;
      }
      crop_ = crop;
    }
    uint8_t buffer[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod* params[3];
    // Each bit names a kind of memory the producer may pick; PW_STREAM_FLAG_MAP_BUFFERS asks for
    // it to be mapped, so that take_picture() can read through a plain pointer.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd) | (1 << SPA_DATA_DmaBuf))));
    // The header is requested for its corruption flag, which take_picture() checks.
    params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
        SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_header))));
    // The cursor's position travels beside the picture, for report_cursor(). The range lists the
    // default, the minimum and the maximum, in that order.
    params[2] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(cursor_meta_size(64), cursor_meta_size(1), cursor_meta_size(256))));
    pw_stream_update_params(stream_, params, 3);
  }

  // Stream thread: the newest buffer only; older ones go straight back.
  void on_process() {
    pw_buffer* newest = nullptr;
    while (pw_buffer* next = pw_stream_dequeue_buffer(stream_)) {
      // With three buffers waiting, the first two are returned unread and the third is used. A
      // buffer that is not queued again is lost to the producer, which would run out of them.
      if (newest) pw_stream_queue_buffer(stream_, newest);
      newest = next;
    }
    if (!newest) return;
    spa_buffer* buffer = newest->buffer;
    // The cursor is read on its own because take_picture() turns away buffers without pixels. Both
    // must finish before the buffer is returned, as they read its memory.
    report_cursor(buffer);
    take_picture(buffer);
    pw_stream_queue_buffer(stream_, newest);
  }

  void report_cursor(spa_buffer* buffer) {
    auto* cursor =
        static_cast<spa_meta_cursor*>(spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)));
    // The size is zero until a format has arrived, and the lines below divide by it.
    if (!cursor || !spa_meta_cursor_is_valid(cursor) || !on_cursor_ || stream_w_ == 0 || stream_h_ == 0) return;
    // Positions become fractions of the stream: x 960 in a width of 1920 gives 0.5. The sink runs
    // on the stream thread, without mutex_ held.
    on_cursor_(double(cursor->position.x) / stream_w_, double(cursor->position.y) / stream_h_);
  }

  void take_picture(spa_buffer* buffer) {
    if (buffer->n_datas < 1) return;
    const spa_data& data = buffer->datas[0];
    // A buffer that only moves the cursor carries no picture; a damaged or unmapped one is skipped.
    if (!data.data || !data.chunk || data.chunk->size == 0 || (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED)) return;
    auto* header =
        static_cast<spa_meta_header*>(spa_buffer_find_meta_data(buffer, SPA_META_Header, sizeof(spa_meta_header)));
    if (header && (header->flags & SPA_META_HEADER_FLAG_CORRUPTED)) return;
    std::lock_guard lock(mutex_);
    // Without a positive stride the rows count as packed: 1920 pixels make 7680 bytes.
    const uint32_t stride = data.chunk->stride > 0 ? static_cast<uint32_t>(data.chunk->stride) : stream_w_ * 4;
    // Counts whole rows down to the crop's last one: y 100 and height 720 at a stride of 7680 need
    // 820 * 7680 = 6297600 bytes, offset not included. The product is taken in 64 bits so that
    // large sizes do not wrap.
    const uint64_t needed = uint64_t(crop_.y + crop_.height) * stride;
    if (crop_.width == 0 || crop_.height == 0 || data.chunk->offset + needed > data.maxsize) return;
    const auto* from = static_cast<const uint8_t*>(data.data) + data.chunk->offset;
    // Callers get blue first whatever the stream sends, so the RGB orders have their outer
    // channels exchanged below.
    const bool swap_red_blue = format_ == SPA_VIDEO_FORMAT_RGBx || format_ == SPA_VIDEO_FORMAT_RGBA;
    const size_t row_bytes = size_t(crop_.width) * 4;
    // The three buffers keep their memory as they rotate, so with a fixed size this stops
    // allocating after the first few pictures.
    back_.resize(row_bytes * crop_.height);
    for (uint32_t row = 0; row < crop_.height; ++row) {
      // For a crop at x 10, y 2 and a stride of 7680, row 0 starts 2 * 7680 + 10 * 4 = 15400 bytes
      // in.
      const uint8_t* src = from + uint64_t(crop_.y + row) * stride + size_t(crop_.x) * 4;
      uint8_t* dst = back_.data() + row * row_bytes;
      if (!swap_red_blue) {
        std::memcpy(dst, src, row_bytes);
        continue;
      }
      for (uint32_t px = 0; px < crop_.width; ++px, src += 4, dst += 4) {
        dst[0] = src[2], dst[1] = src[1], dst[2] = src[0], dst[3] = src[3];
      }
    }
    // A picture nobody grabbed yet moves to back_ and is overwritten next time, so a slow reader
    // skips pictures instead of queueing them.
    std::swap(back_, latest_);
    fresh_ = true;
    ready_.notify_all();
  }

  void fail() {
    std::lock_guard lock(mutex_);
    failed_ = true;
    ready_.notify_all();
  }

  // With mutex_ held.
  void swap_in() {
    // latest_ now holds the older picture, so fresh_ must drop or the next grab() would bring it
    // back.
    std::swap(latest_, front_);
    fresh_ = false;
  }

  // Members outlive the destructor's body, so the cast is released only after the stream is gone.
  std::unique_ptr<portal::ScreenCast> cast_;
  PixelRect wanted_;
  uint32_t monitor_w_, monitor_h_;
  CursorSink on_cursor_;

  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  // PipeWire links this hook into its listener list, so it has to live as long as the stream.
  spa_hook listener_{};

  std::mutex mutex_;
  std::condition_variable ready_;
  uint32_t format_ = SPA_VIDEO_FORMAT_UNKNOWN;
  uint32_t stream_w_ = 0, stream_h_ = 0;
  PixelRect crop_;
  std::vector<uint8_t> back_, latest_, front_;
  bool fresh_ = false, failed_ = false, established_ = false;
};

}  // namespace

Result<std::unique_ptr<FrameSource>> open_frame_source(std::unique_ptr<portal::ScreenCast> cast,
                                                       const PixelRect& region, uint32_t monitor_width_px,
                                                       uint32_t monitor_height_px, CursorSink on_cursor) {
  auto source = std::make_unique<PipeWireFrameSource>(std::move(cast), region, monitor_width_px, monitor_height_px,
                                                      std::move(on_cursor));
  // Each way open() can fail ends in the same error text, and the destructor clears up whatever
  // had been set up by then.
  if (!source->open()) {
    std::fprintf(stderr, "[screen_record] the screen cast's PipeWire stream sent no picture\n");
    return err("NotSupported");
  }
  return std::unique_ptr<FrameSource>(std::move(source));
}

}  // namespace vellorand::screen_record::pipewire
