#include "src/screen_record/pixel_layout.hpp"

#include <libyuv/convert.h>

#include <cstring>

namespace vellorand::screen_record {
namespace {

struct Planes {
  size_t luma, chroma;  // bytes of the Y plane, of each of U and V
  int chroma_stride;
};

Planes planes_of(uint32_t width, uint32_t height) {
  const size_t cw = (width + 1) / 2, ch = (height + 1) / 2;
  return {static_cast<size_t>(width) * height, cw * ch, static_cast<int>(cw)};
}

}  // namespace

const char* ffmpeg_pixel_format(PixelLayout layout) { return layout == PixelLayout::i420 ? "yuv420p" : "bgra"; }

size_t frame_bytes(PixelLayout layout, uint32_t width, uint32_t height) {
  if (layout == PixelLayout::bgra) return static_cast<size_t>(width) * height * 4;
  const Planes p = planes_of(width, height);
  return p.luma + 2 * p.chroma;
}

void convert_frame(std::span<const uint8_t> bgra, uint32_t width, uint32_t height, PixelLayout layout, uint8_t* out) {
  if (layout == PixelLayout::bgra) {
    std::memcpy(out, bgra.data(), frame_bytes(layout, width, height));
    return;
  }
  // libyuv names formats by their 32-bit word, so its "ARGB" is B, G, R, A in memory.
  const Planes p = planes_of(width, height);
  uint8_t* y = out;
  uint8_t* u = y + p.luma;
  uint8_t* v = u + p.chroma;
  libyuv::ARGBToI420(bgra.data(), static_cast<int>(width) * 4, y, static_cast<int>(width), u, p.chroma_stride, v,
                     p.chroma_stride, static_cast<int>(width), static_cast<int>(height));
}

void fill_black(PixelLayout layout, uint32_t width, uint32_t height, uint8_t* out) {
  if (layout == PixelLayout::bgra) {
    std::memset(out, 0, frame_bytes(layout, width, height));
    return;
  }
  const Planes p = planes_of(width, height);
  std::memset(out, 16, p.luma);                  // video-range black
  std::memset(out + p.luma, 128, 2 * p.chroma);  // no colour
}

}  // namespace vellorand::screen_record
