// The application's commands through the real dispatcher: names, argument readers and their texts.
#include "src/app_commands/app_commands.hpp"
#include "src/lib/ipc/dispatcher.hpp"
#include "src/lib/plugins/plugins.hpp"

#include <gtest/gtest.h>

namespace vellorand {
namespace {

using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

struct QuietApp : AppHandle {
  void emit(const std::string&, const nlohmann::ordered_json&) override {}
  void emit_to(const std::string&, const std::string&, const nlohmann::ordered_json&) override {}
  const AppPaths& paths() const override { return paths_; }
  AppPaths paths_;
};

class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest() { register_app_commands(dispatcher_, app_, state_); }

  Reply call(const std::string& command, const std::string& args_json) {
    Invocation inv;
    inv.command = command;
    inv.window = "main";
    inv.payload = Json::parse(args_json);
    return dispatcher_.handle(inv);
  }
  static std::string text(const Reply& reply) {
    const Json& body = std::get<Json>(reply.body);
    return body.is_string() ? body.get<std::string>() : body.dump();
  }

  QuietApp app_;
  screen_record::ScreenRecordState state_;
  ipc::Dispatcher dispatcher_;
};

TEST_F(DispatcherTest, RefusedArgumentsNameTheKeyCommandAndCause) {
  const std::string start = "screen_record_start";
  struct Case {
    std::string command, args, expected;
  } cases[] = {
      {"open_in_Finder", "{}", "Command open_in_Finder not found"},
      {"Screen_record_stop", "{}", "Command Screen_record_stop not found"},
      {start, R"({"fps":30})",
       "invalid args `displayId` for command `screen_record_start`: command screen_record_start missing required key "
       "displayId"},
      {start, "[1,2]",
       "invalid args `displayId` for command `screen_record_start`: command screen_record_start missing required key "
       "displayId"},
      {start, R"({"displayId":1,"fps":30.5})",
       "invalid args `fps` for command `screen_record_start`: invalid type: floating point `30.5`, expected u32"},
      {start, R"({"displayId":1,"fps":-1})",
       "invalid args `fps` for command `screen_record_start`: invalid value: integer `-1`, expected u32"},
      {start, R"({"displayId":1,"fps":"30"})",
       "invalid args `fps` for command `screen_record_start`: invalid type: string \"30\", expected u32"},
      {start, R"({"displayId":4294967296,"fps":30})",
       "invalid args `displayId` for command `screen_record_start`: invalid value: integer `4294967296`, expected u32"},
      {start, R"({"displayId":1,"fps":30,"scaleFactor":null})",
       "invalid args `scaleFactor` for command `screen_record_start`: invalid type: null, expected f32"},
      {start, R"({"displayId":1,"fps":30,"scaleFactor":"2"})",
       "invalid args `scaleFactor` for command `screen_record_start`: invalid type: string \"2\", expected f32"},
      {"open_in_finder", R"({"path":5})",
       "invalid args `path` for command `open_in_finder`: invalid type: integer `5`, expected a string"},
      {"prepare_render_bundle", R"({"version":true})",
       "invalid args `version` for command `prepare_render_bundle`: invalid type: boolean `true`, expected a string"},
      {"cleanup_export_assets", "{}",
       "invalid args `publicDir` for command `cleanup_export_assets`: command cleanup_export_assets missing required "
       "key publicDir"},
      {"stage_export_assets", R"({"assets":{},"publicDir":"/p"})",
       "invalid args `assets` for command `stage_export_assets`: invalid type: map, expected a sequence"},
      {"stage_export_assets", R"({"assets":[{"id":"a","src":"/s"}],"publicDir":"/p"})",
       "invalid args `assets` for command `stage_export_assets`: missing field `ext`"},
      {"stage_export_assets", R"({"assets":[["a","/s"]],"publicDir":"/p"})",
       "invalid args `assets` for command `stage_export_assets`: invalid length 2, expected struct AssetSrc with 4 "
       "elements"},
      {"stage_export_assets", R"({"assets":[["a","/s","mp4",null,1]],"publicDir":"/p"})",
       "invalid args `assets` for command `stage_export_assets`: invalid length 5, expected fewer elements in array"},
      {"stage_export_assets", R"({"assets":[["a","/s",4]],"publicDir":"/p"})",
       "invalid args `assets` for command `stage_export_assets`: invalid type: integer `4`, expected a string"},
      {"stage_export_assets", R"({"assets":["a"],"publicDir":"/p"})",
       "invalid args `assets` for command `stage_export_assets`: invalid type: string \"a\", expected struct AssetSrc"},
      // The list is read before the folder.
      {"stage_export_assets", R"({"assets":[{"id":"a","src":"/s","ext":"mp4","meta_src":3}]})",
       "invalid args `assets` for command `stage_export_assets`: invalid type: integer `3`, expected a string"},
      {"stage_export_assets", R"({"assets":[]})",
       "invalid args `publicDir` for command `stage_export_assets`: command stage_export_assets missing required key "
       "publicDir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args);
    Reply reply = call(c.command, c.args);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(text(reply), c.expected);
  }
}

TEST_F(DispatcherTest, OneWrongArgumentHasOneCauseWhereverItIsRead) {
  dispatcher_.add_plugin(plugins::make_fs_plugin(app_));
  dispatcher_.add_plugin(plugins::make_resources_plugin());
  const std::string fraction = "invalid type: floating point `30.5`, expected u32";
  const std::string number = "invalid type: integer `5`, expected a string";
  struct Case {
    std::string command, args, expected;
  } cases[] = {
      {"screen_record_start", R"({"displayId":1,"fps":30.5,"scaleFactor":1})",
       "invalid args `fps` for command `screen_record_start`: " + fraction},
      {"plugin:resources|close", R"({"rid":30.5})", "invalid args `rid` for command `close`: " + fraction},
      {"open_in_finder", R"({"path":5})", "invalid args `path` for command `open_in_finder`: " + number},
      {"plugin:fs|read_file", R"({"path":5})", "invalid args `path` for command `read_file`: " + number},
      {"screen_record_start", R"({"displayId":1,"fps":30,"scaleFactor":1,"crop":{"x":5,"y":"5","width":1,"height":1}})",
       "invalid args `crop` for command `screen_record_start`: invalid type: string \"5\", expected f64"},
      {"stage_export_assets", R"({"assets":[["a","/s",5]],"publicDir":"/p"})",
       "invalid args `assets` for command `stage_export_assets`: " + number},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args);
    Reply reply = call(c.command, c.args);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(text(reply), c.expected);
  }
}

TEST_F(DispatcherTest, AcceptedArgumentsReachTheCommand) {
  // Display 4294967295 does not exist, so the recorder itself refuses each call; what matters is
  // that the readers let every one of these through.
  const char* accepted[] = {
      R"({"displayId":4294967295,"fps":30,"scaleFactor":2})",
      R"({"displayId":4294967295,"fps":30,"scaleFactor":1.5,"crop":null,"cropOriginPrimary":null})",
      R"({"displayId":4294967295,"fps":30,"scaleFactor":1,"crop":[0,0,100,100]})",
      R"({"displayId":4294967295,"fps":30,"scaleFactor":1,"crop":{"x":0,"y":0,"width":100,"height":100}})",
      R"({"displayId":4294967295,"fps":30,"scaleFactor":1,"cropOriginPrimary":[10,20],"extra":"ignored"})",
  };
  for (const char* args : accepted) {
    SCOPED_TRACE(args);
    Reply reply = call("screen_record_start", args);
    EXPECT_EQ(text(reply).rfind("invalid args", 0), std::string::npos) << text(reply);
  }
  Reply crop_string = call("screen_record_start", R"({"displayId":1,"fps":30,"scaleFactor":1,"crop":"0,0,1,1"})");
  EXPECT_EQ(text(crop_string).rfind("invalid args `crop` for command `screen_record_start`: ", 0), 0u)
      << text(crop_string);

  Reply stage =
      call("stage_export_assets",
           R"({"assets":[["a","/s","mp4"],{"id":"b","src":"/t","ext":"png","meta_src":null}],"publicDir":"/p"})");
  EXPECT_EQ(text(stage).rfind("invalid args", 0), std::string::npos) << text(stage);
  Reply root = call("vellorand_project_root", R"({"unexpected":[1,2,3]})");
  EXPECT_EQ(text(root).rfind("invalid args", 0), std::string::npos) << text(root);
}

TEST_F(DispatcherTest, BytesPayloadIsRefusedAtTheFirstKey) {
  Invocation inv;
  inv.command = "screen_record_start";
  inv.payload = ipc::Bytes{"raw"};
  inv.header_args = Json{{"displayId", 1}, {"fps", 30}, {"scaleFactor", 1}};
  EXPECT_EQ(
      text(dispatcher_.handle(inv)),
      "invalid args `displayId` for command `screen_record_start`: command screen_record_start expected a value for "
      "key displayId but the IPC call used a bytes payload");
}

TEST(DispatcherChecks, OriginGrantsPlaceholdersAndExceptions) {
  ipc::Dispatcher d;
  std::vector<std::string> seen;
  d.add_command("boom", [](const Invocation&) -> Result<Reply> { throw std::runtime_error("bad"); });
  d.add_command("ok", [](const Invocation&) -> Result<Reply> { return Reply::value(1); });
  Plugin fs{"fs",
            {{"read",
              [&](const Invocation&) -> Result<Reply> {
                seen.push_back("read");
                return Reply::value(2);
              }}},
            "",
            {}};
  d.add_plugin(fs);
  d.add_placeholder_plugin("updater");
  d.set_origin_check([](const std::string& origin) { return origin == "app://self"; });
  d.set_grant_check([](const Invocation& call) -> Result<void> {
    if (call.window == "main") return {};
    return err("Command " + call.command + " not allowed by ACL");
  });
  auto run = [&](std::string command, std::string window, std::string origin = "app://self") {
    Invocation inv;
    inv.command = std::move(command);
    inv.window = std::move(window);
    inv.origin = std::move(origin);
    Reply r = d.handle(inv);
    return std::pair(r.ok, std::get<Json>(r.body).dump());
  };
  EXPECT_EQ(run("ok", "record-controls"), std::pair(true, std::string("1")));
  EXPECT_EQ(run("ok", "main", "http://elsewhere"),
            std::pair(false, std::string(R"("Command ok not allowed from origin http://elsewhere")")));
  EXPECT_EQ(run("plugin:fs|read", "main"), std::pair(true, std::string("2")));
  EXPECT_EQ(run("plugin:fs|read", "region-selector-0"),
            std::pair(false, std::string(R"("Command plugin:fs|read not allowed by ACL")")));
  EXPECT_EQ(run("plugin:fs|write", "main"), std::pair(false, std::string(R"("Command plugin:fs|write not found")")));
  EXPECT_EQ(run("plugin:updater|check", "main"),
            std::pair(false, std::string(R"("Command plugin:updater|check is not implemented yet")")));
  EXPECT_EQ(run("boom", "main"), std::pair(false, std::string(R"("Command boom failed unexpectedly: bad")")));
  EXPECT_EQ(seen.size(), 1u);
}

TEST(DispatcherChecks, ExitHooksRunInOrderEvenAfterAFailure) {
  ipc::Dispatcher d;
  std::vector<std::string> order;
  d.add_plugin(Plugin{"shell", {}, "", [&] {
                        order.push_back("shell");
                        throw std::runtime_error("x");
                      }});
  d.add_plugin(Plugin{"store", {}, "", [&] { order.push_back("store"); }});
  d.notify_exit();
  EXPECT_EQ(order, (std::vector<std::string>{"shell", "store"}));
}

}  // namespace
}  // namespace vellorand
