/*
 * Checks the reading of crops and points from JSON and the writing of results, displays and ticks
 * back to it. A reader has three outcomes, a value, none or an error text, so the tests look at
 * the result first and at the optional inside it second. Texts are compared whole, which makes
 * error wording, key order and number format part of what must stay the same.
 */
#include "src/screen_record/records.hpp"

#include <gtest/gtest.h>

using namespace vellorand::screen_record;

namespace {

struct ReaderCase {
  const char* json;
  const char* error;  // empty: must read
};

// An empty string means the read succeeded, even if it found none. The text itself must be valid
// JSON, since parse throws otherwise.
std::string crop_error(const char* text) {
  Json j = Json::parse(text);
  auto r = read_crop_rect(&j);
  return r ? std::string() : r.error().text;
}

std::string point_error(const char* text) {
  Json j = Json::parse(text);
  auto r = read_point_f(&j);
  return r ? std::string() : r.error().text;
}

}  // namespace

TEST(CropRectReader, ObjectAndArrayFormsReadTheSame) {
  // The keys are out of order and one is unknown, so fields have to be matched by name.
  Json obj = Json::parse(R"({"height": 200, "x": 10, "y": 20.5, "width": 300, "extra": "ignored"})");
  Json arr = Json::parse(R"([10, 20.5, 300, 200])");
  for (const Json* j : {&obj, &arr}) {
    auto r = read_crop_rect(j);
    ASSERT_TRUE(r) << r.error().text;
    ASSERT_TRUE(r->has_value());
    EXPECT_EQ((*r)->x, 10);
    EXPECT_EQ((*r)->y, 20.5);
    EXPECT_EQ((*r)->width, 300);
    EXPECT_EQ((*r)->height, 200);
  }
}

TEST(CropRectReader, MissingOrNullMeansNone) {
  const Json null_value = nullptr;
  // The null pointer stands for an absent argument, the other for an explicit JSON null. The cast
  // gives both list elements the same type.
  for (const Json* j : {static_cast<const Json*>(nullptr), &null_value}) {
    auto crop = read_crop_rect(j);
    ASSERT_TRUE(crop);
    EXPECT_FALSE(crop->has_value());
    auto point = read_point_f(j);
    ASSERT_TRUE(point);
    EXPECT_FALSE(point->has_value());
  }
}

TEST(CropRectReader, RefusesMalformedValuesWithTheReaderTexts) {
  // The first problem met is the one reported: an object lacking both x and y names x, and [1, 2,
  // true] fails on the type of its third element before its short length is noticed. Too few and
  // too many elements have different texts.
  const ReaderCase cases[] = {
      {"[10, 20, 300]", "invalid length 3, expected struct CropRect with 4 elements"},
      {"[]", "invalid length 0, expected struct CropRect with 4 elements"},
      {"[1, 2, 3, 4, 5]", "invalid length 5, expected fewer elements in array"},
      {R"({"x": 1, "y": 2, "width": 3})", "missing field `height`"},
      {R"({"width": 3, "height": 4})", "missing field `x`"},
      {R"({"x": "1", "y": 2, "width": 3, "height": 4})", "invalid type: string \"1\", expected f64"},
      {R"([1, null, 3, 4])", "invalid type: null, expected f64"},
      {R"([1, 2, true])", "invalid type: boolean `true`, expected f64"},
      {R"("10,20,300,200")", "invalid type: string \"10,20,300,200\", expected struct CropRect"},
      {"5", "invalid type: integer `5`, expected struct CropRect"},
      {"1.5", "invalid type: floating point `1.5`, expected struct CropRect"},
      {"[-1, -2.5, 3e2, 4]", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(crop_error(c.json), c.error) << c.json;
}

TEST(PointFReader, ReadsBothFormsAndRefusesWrongLengths) {
  const ReaderCase cases[] = {
      {"[1, 2]", ""},
      {R"({"x": -5, "y": 7.25})", ""},
      {"[1]", "invalid length 1, expected struct PointF with 2 elements"},
      {"[1, 2, 3]", "invalid length 3, expected fewer elements in array"},
      {R"({"x": 1})", "missing field `y`"},
      {"[[1], 2]", "invalid type: sequence, expected f64"},
      {"{\"x\": {}, \"y\": 1}", "invalid type: map, expected f64"},
      {"true", "invalid type: boolean `true`, expected struct PointF"},
  };
  for (const auto& c : cases) EXPECT_EQ(point_error(c.json), c.error) << c.json;
}

TEST(RecordWriters, KeysInOrderAndFloatsInShortestForm) {
  RecordingResult r;
  r.output_path = "/tmp/vellorand-rec-x.mp4";
  r.width = 1600;
  r.height = 1200;
  r.duration_ms = 90123;
  r.fps = 30;
  // Widened to double, 1.1f is about 1.10000002, so the writer has to pick the shortest decimal
  // that reads back as the same float.
  r.backing_scale_factor = 1.1f;
  r.crop_x_logical = 100.5;
  r.crop_y_logical = 0;
  r.cursor_track = {{16, 200.1f, 150}};
  r.clicks = {{40, 1.5f, 2, "left", "down"}};
  // Whole floats keep their ".0" while integers have none, as with 150.0 next to 16.
  EXPECT_EQ(to_json(r).dump(),
            R"({"outputPath":"/tmp/vellorand-rec-x.mp4","width":1600,"height":1200,"durationMs":90123,"fps":30,)"
            R"("backingScaleFactor":1.1,"cropXLogical":100.5,"cropYLogical":0.0,)"
            R"("cursorTrack":[{"tMs":16,"x":200.1,"y":150.0}],)"
            R"("clicks":[{"tMs":40,"x":1.5,"y":2.0,"button":"left","kind":"down"}]})");

  RecordingResult empty;
  // JSON has no NaN, so null takes its place.
  empty.backing_scale_factor = std::numeric_limits<float>::quiet_NaN();
  Json e = to_json(empty);
  // Empty lists must still be arrays; a default JSON value would be null.
  EXPECT_EQ(e["cursorTrack"], Json::array());
  EXPECT_EQ(e["clicks"], Json::array());
  EXPECT_TRUE(e["backingScaleFactor"].is_null());

  DisplayInfo d{7, "HDMI-1", 1920, 1080, -1920, 0, false};
  EXPECT_EQ(to_json(std::vector{d}).dump(),
            R"([{"id":7,"name":"HDMI-1","width":1920,"height":1080,"originX":-1920,"originY":0,"isPrimary":false}])");
  EXPECT_EQ(tick_json(267).dump(), R"({"elapsedMs":267})");
}

TEST(RecordWriters, TextForms) {
  EXPECT_EQ(describe({10, 20, 300, 200.5}), "CropRect { x: 10.0, y: 20.0, width: 300.0, height: 200.5 }");
  // Very large values switch to exponent form and then take no ".0".
  EXPECT_EQ(describe({0.1, -3, 1e20, 0}), "CropRect { x: 0.1, y: -3.0, width: 1e20, height: 0.0 }");
  // Unlike describe, this drops the fraction of a whole number.
  EXPECT_EQ(shortest_text(2.0f), "2");
  EXPECT_EQ(shortest_text(1.5f), "1.5");
  EXPECT_EQ(shortest_text(1.1f), "1.1");
}
