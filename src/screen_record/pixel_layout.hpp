#pragma once
// The layout of the frames the pump hands to the encoder. The capture gives BGRA; converting to
// planar 4:2:0 here (SIMD, in the capture thread) spares the encoder's single-threaded conversion
// and cuts each frame to three eighths of its bytes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vellorand::screen_record {

enum class PixelLayout {
  bgra,  // the capture's own rows, passed through
  i420,  // Y plane, then U and V at half width and height (BT.601, video range); even sizes only
};

// ffmpeg's name of the layout (its -pix_fmt).
const char* ffmpeg_pixel_format(PixelLayout layout);
// Bytes of one frame of `width` × `height` pixels.
size_t frame_bytes(PixelLayout layout, uint32_t width, uint32_t height);
// Writes `bgra` (tightly packed rows) into `out` (frame_bytes long) in `layout`.
void convert_frame(std::span<const uint8_t> bgra, uint32_t width, uint32_t height, PixelLayout layout, uint8_t* out);
// Fills `out` (frame_bytes long) with a black frame.
void fill_black(PixelLayout layout, uint32_t width, uint32_t height, uint8_t* out);

}  // namespace vellorand::screen_record
