/*
 * Checks the arithmetic that turns a display and an optional crop into a capture region, along
 * with the choice of display, the names of mouse buttons and the scaling of a region to another
 * picture size. Crops and origins are in points, while regions are in pixels. Most tests walk a
 * table and print the case on failure, so a new edge case is one more row.
 */
#include "src/screen_record/capture_geometry.hpp"

#include <gtest/gtest.h>

using namespace vellorand::screen_record;

namespace {

// A display of 1440 × 900 points at two pixels per point, right of the primary one.
const DisplayTarget kRetina{3, "Built-in", 1920, 0, 1440, 900, 2880, 1800, false};
// One pixel per point and odd in both directions, so that rounding to even sizes shows.
const DisplayTarget kPrimary{1, "Main", 0, 0, 1281, 721, 1281, 721, true};

}  // namespace

TEST(CaptureGeometry, PlansEvenRegionsInsideTheDisplay) {
  struct Case {
    const char* what;
    DisplayTarget display;
    std::optional<CropRect> crop;
    std::optional<PointF> origin;
    PixelRect region;
    double origin_x, origin_y;
  };
  // Widening to even happens in points, before scaling: 801 points become 802, then 1604 pixels at
  // two per point, not 1602. The origin adds the display's own position, 1920 + 100 = 2020. Past
  // the right edge, 1200 to 1281 leaves 81 points; these widen to 82, and the start moves back to
  // 1199 so that the region still ends at 1281.
  const Case cases[] = {
      {"whole odd display rounds down", kPrimary, {}, {}, {0, 0, 1280, 720}, 0, 0},
      {"whole secondary display reports its origin", kRetina, {}, {}, {0, 0, 2880, 1800}, 1920, 0},
      {"given origin wins for the whole display", kRetina, {}, PointF{7, 8}, {0, 0, 2880, 1800}, 7, 8},
      {"scaled crop", kRetina, CropRect{100, 50, 800, 600}, {}, {200, 100, 1600, 1200}, 2020, 50},
      {"odd points widen to even", kRetina, CropRect{100, 50, 801, 600}, {}, {200, 100, 1604, 1200}, 2020, 50},
      {"odd crop on a 1x display", kPrimary, CropRect{100, 50, 801, 600}, {}, {100, 50, 802, 600}, 100, 50},
      {"fractional size truncates", kPrimary, CropRect{10, 10, 300.9, 200.2}, {}, {10, 10, 300, 200}, 10, 10},
      {"crop past the left edge is clamped",
       kPrimary,
       CropRect{-10, -5, 110, 55},
       PointF{-10, -5},
       {0, 0, 100, 50},
       0,
       0},
      {"crop past the right edge is clamped",
       kPrimary,
       CropRect{1200, 700, 500, 500},
       {},
       {1199, 699, 82, 22},
       1199,
       699},
      {"widened crop at the edge moves back in", kPrimary, CropRect{1000, 0, 281, 10}, {}, {999, 0, 282, 10}, 999, 0},
      {"tiny crop is at least two pixels", kPrimary, CropRect{5, 5, 0.5, 0.5}, {}, {5, 5, 2, 2}, 5, 5},
  };
  for (const auto& c : cases) {
    auto plan = plan_capture(c.display, c.crop, c.origin);
    // Must be an ASSERT, since the lines below dereference the plan.
    ASSERT_TRUE(plan) << c.what << ": " << plan.error().text;
    EXPECT_EQ(plan->region.x, c.region.x) << c.what;
    EXPECT_EQ(plan->region.y, c.region.y) << c.what;
    EXPECT_EQ(plan->region.width, c.region.width) << c.what;
    EXPECT_EQ(plan->region.height, c.region.height) << c.what;
    EXPECT_DOUBLE_EQ(plan->origin_x, c.origin_x) << c.what;
    EXPECT_DOUBLE_EQ(plan->origin_y, c.origin_y) << c.what;
  }
}

TEST(CaptureGeometry, RefusesCropsThatHoldNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A width of zero is refused, whereas the 0.5 of the test above grows to two pixels. A crop
  // starting at 1281 begins just past the last column, 1280, and one from -200 to -100 ends before
  // the first.
  const std::pair<CropRect, const char*> cases[] = {
      {{0, 0, 0, 100}, "Crop region is empty"},
      {{0, 0, 100, -1}, "Crop region is empty"},
      {{nan, 0, 100, 100}, "Crop region is empty"},
      {{0, 0, std::numeric_limits<double>::infinity(), 100}, "Crop region is empty"},
      {{1281, 0, 100, 100}, "Crop region lies outside the display"},
      {{-200, 0, 100, 100}, "Crop region lies outside the display"},
  };
  for (const auto& [crop, error] : cases) {
    auto plan = plan_capture(kPrimary, crop, {});
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.error().text, error);
  }
}

TEST(CaptureGeometry, ChoosesTheRequestedDisplayElseThePrimary) {
  const std::vector<DisplayTarget> both{kRetina, kPrimary};
  EXPECT_EQ(choose_display(both, 3)->id, 3u);
  // An unknown id falls back to the display marked primary, here the second in the list, not
  // simply the first.
  EXPECT_EQ(choose_display(both, 42)->id, 1u);
  EXPECT_FALSE(choose_display({}, 1));
}

TEST(CaptureGeometry, ButtonNames) {
  // X11 reports wheel scrolling as buttons 4 to 7, so these have no name and are not clicks;
  // higher numbers share one name.
  const std::pair<unsigned, std::optional<std::string>> cases[] = {
      {1, "left"},       {2, "middle"},     {3, "right"}, {4, std::nullopt}, {5, std::nullopt},
      {6, std::nullopt}, {7, std::nullopt}, {8, "other"}, {9, "other"},
  };
  for (const auto& [button, name] : cases) EXPECT_EQ(click_button_name(button), name) << button;
}

TEST(CaptureGeometry, ScalesARegionOntoAPictureOfAnotherSize) {
  struct Case {
    PixelRect region;
    uint32_t from_w, from_h, to_w, to_h;
    PixelRect expected;
  };
  // In the row kept inside the picture, 1270 × 1260 / 1280 is about 1250.2, which gives 1250, and
  // a width of 10 then ends exactly at 1260. With an unknown size of zero there is no ratio to
  // scale by, so the region comes back as it was.
  const Case cases[] = {
      {{100, 50, 802, 600}, 1280, 720, 1280, 720, {100, 50, 802, 600}},      // same size: untouched
      {{100, 50, 802, 600}, 1280, 720, 2560, 1440, {200, 100, 1604, 1200}},  // a cast at twice the pixels
      {{0, 0, 1280, 720}, 1280, 720, 1279, 719, {0, 0, 1278, 718}},          // odd picture: even, inside
      {{1200, 700, 80, 20}, 1280, 720, 640, 360, {600, 350, 40, 10}},
      {{1270, 0, 10, 10}, 1280, 720, 1260, 720, {1250, 0, 10, 10}},  // kept inside the picture
      {{10, 10, 100, 100}, 0, 0, 640, 360, {10, 10, 100, 100}},      // unknown monitor size
  };
  for (const auto& c : cases) {
    const PixelRect r = scale_region(c.region, c.from_w, c.from_h, c.to_w, c.to_h);
    EXPECT_EQ(std::tie(r.x, r.y, r.width, r.height),
              std::tie(c.expected.x, c.expected.y, c.expected.width, c.expected.height))
        << c.region.x << "," << c.region.y << " " << c.to_w << "x" << c.to_h;
  }
}
