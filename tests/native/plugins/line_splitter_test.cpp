/*
 * Feeds the splitter text cut at awkward places and checks that whole lines come out, without
 * their line endings, and that finish hands over what is left.
 */
#include "src/lib/plugins/line_splitter.hpp"

#include <gtest/gtest.h>

namespace vellorand::plugins {
namespace {

TEST(LineSplitter, WholeLinesAcrossChunksAndBoundedLongLines) {
  LineSplitter split;
  std::vector<std::string> lines;
  auto keep = [&](std::string l) { lines.push_back(std::move(l)); };
  split.feed("a\r\nb", 4, keep);
  split.feed("c\n\nd", 4, keep);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "bc", ""}));
  split.finish(keep);
  EXPECT_EQ(lines.back(), "d");

  // A program that never ends its line is handed over in bounded pieces.
  lines.clear();
  const std::string chunk(64 * 1024, 'x');
  for (int i = 0; i < 40; ++i) split.feed(chunk.data(), chunk.size(), keep);
  // The 40 chunks hold 2,621,440 bytes: two full pieces leave during feeding, the rest waits for
  // finish.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), LineSplitter::kMaxLine);
  split.finish(keep);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].size(), 40 * chunk.size() - 2 * LineSplitter::kMaxLine);
}

}  // namespace
}  // namespace vellorand::plugins
