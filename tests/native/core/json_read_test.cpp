// Mismatch texts of the argument readers for every JSON type.
#include "src/lib/ipc/json_read.hpp"

#include <gtest/gtest.h>

namespace vellorand::ipc {
namespace {

// Checks which JSON values the argument readers accept and the exact text of each refusal. Each
// row of the table goes through the u32, f32 and string readers; a null expected text means that
// the result is not compared, not that the value must be accepted. Accepted values have their own
// test, and the last test reads lists of objects through Args, which puts the key and the command
// in front of the same causes.
TEST(JsonRead, MismatchTexts) {
  struct Case {
    const char* json;
    const char* u32;
    const char* f32;
    const char* string;
  } cases[] = {
      {"null", "invalid type: null, expected u32", "invalid type: null, expected f32",
       "invalid type: null, expected a string"},
      {"true", "invalid type: boolean `true`, expected u32", "invalid type: boolean `true`, expected f32", nullptr},
      {"30.5", "invalid type: floating point `30.5`, expected u32", nullptr,
       "invalid type: floating point `30.5`, expected a string"},
      {"30.0", "invalid type: floating point `30.0`, expected u32", nullptr, nullptr},
      {"-1", "invalid value: integer `-1`, expected u32", nullptr, "invalid type: integer `-1`, expected a string"},
      {"4294967296", "invalid value: integer `4294967296`, expected u32", nullptr, nullptr},
      {R"("a\"b\n")", "invalid type: string \"a\\\"b\\n\", expected u32",
       "invalid type: string \"a\\\"b\\n\", expected f32", nullptr},
      {"[1]", "invalid type: sequence, expected u32", "invalid type: sequence, expected f32",
       "invalid type: sequence, expected a string"},
      {"{}", "invalid type: map, expected u32", "invalid type: map, expected f32",
       "invalid type: map, expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The parser keeps 30.0 as a floating point number, so the u32 reader refuses its type
    // although it has no fraction. -1 is an integer, so there the value is at fault and not the
    // type.
    Json v = Json::parse(c.json);
    auto u = read_u32(v);
    auto f = read_f32(v);
    auto s = read_string(v);
    if (c.u32) {
      // A value that was wrongly accepted shows up as "(accepted)" in the failure, and error() is
      // not called on a success.
      EXPECT_EQ(u ? "(accepted)" : u.error().text, c.u32);
    }
    if (c.f32) {
      EXPECT_EQ(f ? "(accepted)" : f.error().text, c.f32);
    }
    if (c.string) {
      EXPECT_EQ(s ? "(accepted)" : s.error().text, c.string);
    }
  }
}

// 4294967295 is the largest u32; the table above refuses the next number. The f32 reader takes
// whole numbers too, and 2 and -1.25 are exact in binary, so comparing with EXPECT_EQ is sound.
TEST(JsonRead, AcceptedValues) {
  EXPECT_EQ(read_u32(Json::parse("4294967295")).value(), 4294967295u);
  EXPECT_EQ(read_u32(Json::parse("0")).value(), 0u);
  EXPECT_EQ(read_f32(Json::parse("2")).value(), 2.0f);
  EXPECT_EQ(read_f32(Json::parse("-1.25")).value(), -1.25f);
  EXPECT_EQ(read_string(Json::parse(R"("x")")).value(), "x");
}

TEST(JsonRead, NestedListsOfObjectsKeepTheReadersTexts) {
  Invocation call{"plugin:window|set_painted_area", "main", "",
                  Json::parse(R"({"rects":[{"x":1,"y":"2"}],"filters":3,"items":[1]})")};
  Args args(call);
  auto rects = args.objects("rects");
  ASSERT_TRUE(rects);
  ASSERT_EQ(rects->size(), 1u);
  EXPECT_EQ((*rects)[0].number("x").value(), 1.0);
  // The error names the inner key `y`, not `rects`, and still carries the command, so the nested
  // reader keeps the context of the call.
  EXPECT_EQ((*rects)[0].number("y").error().text,
            "invalid args `y` for command `set_painted_area`: invalid type: string \"2\", expected f64");
  EXPECT_EQ(args.objects("filters").error().text,
            "invalid args `filters` for command `set_painted_area`: invalid type: integer `3`, expected a sequence");
  // Elements are checked while the list is read: [1] fails here, before a caller gets to look at
  // an element.
  EXPECT_EQ(args.objects("items").error().text,
            "invalid args `items` for command `set_painted_area`: invalid type: integer `1`, expected a map");
  // A missing list reads as an empty one, unlike a value of the wrong type, which is an error.
  EXPECT_TRUE(args.objects("absent").value().empty());
}

}  // namespace
}  // namespace vellorand::ipc
