#include "src/screen_record/x11_frame_source.hpp"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <cstring>
#include <vector>

namespace vellorand::screen_record::x11 {
namespace {

// Whether the server's images of `depth` are little-endian 32-bit words of blue, green, red and
// an unused byte: the BGRA layout the encoder reads, with no conversion.
bool is_bgrx(xcb_connection_t* c, const xcb_screen_t* screen) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool format_ok = false;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it)) {
    if (it.data->depth == screen->root_depth) format_ok = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
  }
  if (!format_ok) return false;
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem > 0; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
      if (v.data->visual_id == screen->root_visual) {
        return v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
      }
    }
  }
  return false;
}

class X11FrameSource final : public FrameSource {
 public:
  X11FrameSource(ScreenConnection sc, int16_t x, int16_t y, uint16_t w, uint16_t h)
      : sc_(std::move(sc)), x_(x), y_(y), w_(w), h_(h) {
    attach_shared_memory();
    // The first read maps the image's memory on both sides of the connection, which is slow on a
    // busy machine: done now, before the recording's clock starts, instead of in its first frame.
    grab();
  }

  ~X11FrameSource() override {
    if (shm_addr_) {
      xcb_shm_detach(sc_.conn.get(), segment_);
      xcb_flush(sc_.conn.get());
      shmdt(shm_addr_);
    }
  }

  uint32_t width() const override { return w_; }
  uint32_t height() const override { return h_; }

  std::span<const uint8_t> grab() override {
    xcb_connection_t* c = sc_.conn.get();
    if (xcb_connection_has_error(c)) return {};
    const size_t bytes = static_cast<size_t>(w_) * h_ * 4;
    if (shm_addr_) {
      Reply<xcb_shm_get_image_reply_t> r(xcb_shm_get_image_reply(
          c, xcb_shm_get_image(c, sc_.screen->root, x_, y_, w_, h_, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0),
          nullptr));
      if (!r) return {};
      return {shm_addr_, bytes};
    }
    Reply<xcb_get_image_reply_t> r(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, sc_.screen->root, x_, y_, w_, h_, ~0u), nullptr));
    if (!r || static_cast<size_t>(xcb_get_image_data_length(r.get())) < bytes) return {};
    buffer_.assign(xcb_get_image_data(r.get()), xcb_get_image_data(r.get()) + bytes);
    return buffer_;
  }

 private:
  // Shared memory fails on a remote server or where the segment cannot be made: GetImage then.
  void attach_shared_memory() {
    xcb_connection_t* c = sc_.conn.get();
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
    if (!ext || !ext->present) return;
    const size_t bytes = static_cast<size_t>(w_) * h_ * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return;
    void* addr = shmat(id, nullptr, 0);
    if (addr == reinterpret_cast<void*>(-1)) {
      shmctl(id, IPC_RMID, nullptr);
      return;
    }
    segment_ = xcb_generate_id(c);
    Reply<xcb_generic_error_t> error(xcb_request_check(c, xcb_shm_attach_checked(c, segment_, id, 0)));
    // Marked for removal now: the segment goes away with the last detach, even after a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
      shmdt(addr);
      return;
    }
    shm_addr_ = static_cast<uint8_t*>(addr);
  }

  ScreenConnection sc_;
  int16_t x_, y_;
  uint16_t w_, h_;
  xcb_shm_seg_t segment_ = 0;
  uint8_t* shm_addr_ = nullptr;
  std::vector<uint8_t> buffer_;
};

}  // namespace

Result<std::unique_ptr<FrameSource>> open_frame_source(ScreenConnection sc, int32_t x, int32_t y, uint32_t width,
                                                       uint32_t height) {
  if (!sc) return err("NotSupported");
  const xcb_screen_t* s = sc.screen;
  const bool inside = x >= 0 && y >= 0 && width > 0 && height > 0 &&
                      x + static_cast<int64_t>(width) <= s->width_in_pixels &&
                      y + static_cast<int64_t>(height) <= s->height_in_pixels;
  if (!inside || !is_bgrx(sc.conn.get(), s)) return err("NotSupported");
  return std::unique_ptr<FrameSource>(new X11FrameSource(std::move(sc), static_cast<int16_t>(x),
                                                         static_cast<int16_t>(y), static_cast<uint16_t>(width),
                                                         static_cast<uint16_t>(height)));
}

}  // namespace vellorand::screen_record::x11
