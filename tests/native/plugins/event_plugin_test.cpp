/*
 * Calls the event, app and process plugins by command name and checks what reaches the host behind
 * them. TestApp records emitted events in order, so the event test can compare target and payload
 * afterwards, while the process plugin reports through two callbacks. Refused calls are checked by
 * their error text, which depends on the arguments and on the calling window.
 */
#include "src/lib/plugins/plugins.hpp"

#include "tests/native/plugins/test_app.hpp"

#include <gtest/gtest.h>

namespace vellorand::plugins {
namespace {
using namespace vellorand::testing;

TEST(EventPlugin, PagesEmitThroughTheHost) {
  TestApp app;
  Plugin events = make_event_plugin(app);
  ASSERT_TRUE(call(events, "emit", {{"event", "screen-record:stop"}, {"payload", {{"a", 1}}}}, "record-controls").ok);
  ASSERT_TRUE(call(events, "emit_to", {{"target", "main"}, {"event", "x/y_z"}}).ok);
  ASSERT_TRUE(
      call(events, "emit_to", {{"target", {{"kind", "WebviewWindow"}, {"label", "region-selector-1"}}}, {"event", "e"}})
          .ok);
  auto sent = app.events();
  ASSERT_EQ(sent.size(), 3u);
  // An empty window name marks an event sent without a target. The label record-controls that made
  // the call does not appear as one.
  EXPECT_EQ(sent[0].window, "");
  EXPECT_EQ(sent[0].payload, Json({{"a", 1}}));
  EXPECT_EQ(sent[1].window, "main");
  // A payload that was left out arrives as null, not as a missing event.
  EXPECT_TRUE(sent[1].payload.is_null());
  EXPECT_EQ(sent[2].window, "region-selector-1");

  EXPECT_EQ(error_text(call(events, "emit", {{"event", "bad name"}})), "invalid event name: bad name");
  EXPECT_FALSE(call(events, "emit_to", {{"target", 3}, {"event", "e"}}).ok);
  // The label inside a target object is checked for its type as well, and the error names that
  // inner key, not `target`.
  EXPECT_EQ(error_text(call(events, "emit_to", {{"target", {{"label", 3}}}, {"event", "e"}})),
            "invalid args `label` for command `emit_to`: invalid type: integer `3`, expected a string");
  auto id = json(call(events, "listen", {{"event", "e"}}));
  EXPECT_TRUE(id.is_number_integer());
  EXPECT_TRUE(call(events, "unlisten", {{"event", "e"}, {"eventId", id}}).ok);
  // Still three: neither the refused calls nor listen and unlisten add an event.
  EXPECT_EQ(app.events().size(), 3u);
}

TEST(AppPlugin, VersionForGrantedWindowsOnly) {
  TestApp app;
  Plugin info = make_app_plugin(app);
  for (const char* window : {"main", "record-controls", "record-region-overlay", "region-selector-7"})
    EXPECT_EQ(json(call(info, "version", Json::object(), window)), "0.3.1") << window;
  // The same command that works for the windows above is refused for this label, so the grant
  // depends on the caller and not on the arguments.
  EXPECT_EQ(error_text(call(info, "version", Json::object(), "helper")),
            "Command plugin:app|version not allowed by ACL");
  EXPECT_EQ(json(call(info, "name", Json::object())), "Vellorand");
}

TEST(ProcessPlugin, ExitAndRestartReachTheHost) {
  int code = -1;
  int restarts = 0;
  Plugin process = make_process_plugin({[&](int c) { code = c; }, [&] { ++restarts; }});
  TestApp app;
  ASSERT_TRUE(call(process, "exit", {{"code", 4}}).ok);
  EXPECT_EQ(code, 4);
  ASSERT_TRUE(call(process, "restart", Json::object()).ok);
  EXPECT_EQ(restarts, 1);
  // The code has to be a JSON number; the text "4" is refused, not converted.
  EXPECT_FALSE(call(process, "exit", {{"code", "4"}}).ok);
}

}  // namespace
}  // namespace vellorand::plugins
