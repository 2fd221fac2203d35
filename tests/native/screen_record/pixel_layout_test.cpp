// The conversion of captured BGRA frames into the encoder's planar layout.
#include "src/screen_record/pixel_layout.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace vellorand::screen_record;

TEST(PixelLayout, SolidColoursLandInTheirPlanesAtVideoRange) {
  struct Case {
    uint8_t b, g, r;
    int y, u, v;  // BT.601 video range
  };
  const Case cases[] = {
      {0, 0, 0, 16, 128, 128},  {255, 255, 255, 235, 128, 128}, {0, 0, 255, 82, 90, 240},
      {0, 255, 0, 145, 54, 34}, {255, 0, 0, 41, 240, 110},
  };
  constexpr uint32_t w = 6, h = 4;
  // One luma byte per pixel makes 24, then two chroma planes at half size in both directions, 3 ×
  // 2 = 6 bytes each.
  ASSERT_EQ(frame_bytes(PixelLayout::i420, w, h), 24u + 2 * 6);
  for (const auto& c : cases) {
    std::vector<uint8_t> bgra;
    for (uint32_t i = 0; i < w * h; ++i) bgra.insert(bgra.end(), {c.b, c.g, c.r, 255});
    std::vector<uint8_t> out(frame_bytes(PixelLayout::i420, w, h));
    convert_frame(bgra, w, h, PixelLayout::i420, out.data());
    for (size_t i = 0; i < out.size(); ++i) {
      // Bytes 0 to 23 are Y, 24 to 29 are U and 30 to 35 are V, so swapped planes fail here.
      const int want = i < 24 ? c.y : i < 30 ? c.u : c.v;
      EXPECT_LE(std::abs(out[i] - want), 2) << "byte " << i << " of " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
  }
}

TEST(PixelLayout, BlankFramesAreBlackInEitherLayout) {
  // Filled with 7 first, so that a byte left unwritten shows. A 4 by 2 frame takes 8 + 2 + 2 = 12
  // bytes.
  std::vector<uint8_t> i420(frame_bytes(PixelLayout::i420, 4, 2), 7);
  fill_black(PixelLayout::i420, 4, 2, i420.data());
  EXPECT_EQ(i420, (std::vector<uint8_t>{16, 16, 16, 16, 16, 16, 16, 16, 128, 128, 128, 128}));
  std::vector<uint8_t> bgra(frame_bytes(PixelLayout::bgra, 4, 2), 7);
  fill_black(PixelLayout::bgra, 4, 2, bgra.data());
  // The alpha byte is zero as well, so all 4 × 2 × 4 = 32 bytes are equal.
  EXPECT_EQ(bgra, std::vector<uint8_t>(32, 0));
}
