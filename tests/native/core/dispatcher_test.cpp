// The application's commands through the real dispatcher: names, argument readers and their texts.
#include "src/app_commands/app_commands.hpp"
#include "src/lib/ipc/dispatcher.hpp"
#include "src/lib/plugins/plugins.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

namespace vellorand {
namespace {

using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

// Drives real dispatchers with hand-built invocations and checks the replies. The fixture tests
// register the application's commands and send JSON arguments through handle(): refusals are
// compared word for word, accepted arguments only by the absence of the refusal prefix. The plain
// tests fill an empty dispatcher with small lambdas to check origins, grants, exit hooks and
// lanes. handle() returns its reply directly, while dispatch() passes it to a callback; for work
// on a lane that callback runs only once the test drives its own main loop.
struct QuietApp : AppHandle {
  void emit(const std::string&, const nlohmann::ordered_json&) override {}
  void emit_to(const std::string&, const std::string&, const nlohmann::ordered_json&) override {}
  const AppPaths& paths() const override { return paths_; }
  AppPaths paths_;
};

// dispatcher_ is declared after app_ and state_, so it is destroyed before them. Keep that order:
// the commands are registered with both objects and may use them for as long as the dispatcher
// exists.
class DispatcherTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so plugins that one test adds are not there in
  // the next.
  DispatcherTest() { register_app_commands(dispatcher_, app_, state_); }

  // Json::parse throws on malformed text, so a typo in a test's arguments ends that test with an
  // exception and not with a refusal that could be mistaken for the dispatcher's.
  Reply call(const std::string& command, const std::string& args_json) {
    Invocation inv;
    inv.command = command;
    inv.window = "main";
    inv.payload = Json::parse(args_json);
    return dispatcher_.handle(inv);
  }
  // A string body comes back without its JSON quotes, so a refusal can be compared as plain text;
  // other values come back as JSON. A body that is not Json makes std::get throw.
  static std::string text(const Reply& reply) {
    const Json& body = std::get<Json>(reply.body);
    return body.is_string() ? body.get<std::string>() : body.dump();
  }

  QuietApp app_;
  screen_record::ScreenRecordState state_;
  ipc::Dispatcher dispatcher_;
};

// The rows also fix the order of reading: `fps` is blamed in {"displayId":1,"fps":30.5} although
// scaleFactor is missing too, so reading stops at the first bad key. 4294967296 is one more than a
// u32 holds and gives "invalid value", while a wrong JSON type gives "invalid type". A payload
// that is a list, such as [1,2], counts as having no keys. An asset may be an object or a list of
// fields in order, where two are too few and five too many.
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
  // EXPECT, unlike ASSERT, lets the later rows run after a mismatch, and the trace tells which row
  // failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args);
    Reply reply = call(c.command, c.args);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(text(reply), c.expected);
  }
}

// Sends the same wrong value to an application command and to a plugin command and expects the
// same cause. The plugin's prefix does not appear in the text: `plugin:fs|read_file` is reported
// as `read_file`.
TEST_F(DispatcherTest, OneWrongArgumentHasOneCauseWhereverItIsRead) {
  dispatcher_.add_plugin(plugins::make_fs_plugin(app_));
  dispatcher_.add_plugin(plugins::make_resources_plugin());
  // The shared endings tie the rows together: if the text of one reader changes, its row no longer
  // matches the string that the other row uses.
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

// The display number is also the largest u32, so these calls cover the reader's upper limit as
// well. Together they show that crop may be absent, null, a list of four numbers or an object, and
// that an unknown key is ignored.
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
    // rfind with position 0 matches only at the start, so npos means the text is not an argument
    // refusal. reply.ok is left unchecked because the command may still fail for its own reasons.
    EXPECT_EQ(text(reply).rfind("invalid args", 0), std::string::npos) << text(reply);
  }
  // The counterpart to the accepted forms: a crop given as a string is refused. Only the start is
  // compared, which leaves the wording of the cause open.
  Reply crop_string = call("screen_record_start", R"({"displayId":1,"fps":30,"scaleFactor":1,"crop":"0,0,1,1"})");
  EXPECT_EQ(text(crop_string).rfind("invalid args `crop` for command `screen_record_start`: ", 0), 0u)
      << text(crop_string);

  // One list mixes both forms of an asset. The list form leaves out its fourth element and the
  // object form gives meta_src as null, so both ways of having no meta source get past the reader.
  Reply stage =
      call("stage_export_assets",
           R"({"assets":[["a","/s","mp4"],{"id":"b","src":"/t","ext":"png","meta_src":null}],"publicDir":"/p"})");
  EXPECT_EQ(text(stage).rfind("invalid args", 0), std::string::npos) << text(stage);
  // Sent with a key that has nothing to do with the command, to show that this alone does not
  // cause an argument refusal.
  Reply root = call("vellorand_project_root", R"({"unexpected":[1,2,3]})");
  EXPECT_EQ(text(root).rfind("invalid args", 0), std::string::npos) << text(root);
}

// All three required arguments are present in header_args, yet the call is refused. This shows
// that the command's arguments are not taken from there when the payload is bytes, and that the
// text names the first key read, displayId.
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

// Uses a dispatcher with an origin check and a grant check, then goes through the ways a call can
// end: answered, refused by origin or grant, unknown, placeholder, or thrown.
TEST(DispatcherChecks, OriginGrantsPlaceholdersAndExceptions) {
  ipc::Dispatcher d;
  std::vector<std::string> seen;
  d.add_command("boom", [](const Invocation&) -> Result<Reply> { throw std::runtime_error("bad"); });
  d.add_command("ok", [](const Invocation&) -> Result<Reply> { return Reply::value(1); });
  // The handler records each run in seen, so the end of the test can tell a call that was refused
  // beforehand from one whose handler ran.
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
  // Grants everything to the window "main" and nothing to others. An empty Result<void> means
  // allowed; an error's text becomes the refusal.
  d.set_grant_check([](const Invocation& call) -> Result<void> {
    if (call.window == "main") return {};
    return err("Command " + call.command + " not allowed by ACL");
  });
  // Returns the success flag with the body as JSON text. Strings keep their quotes in dump(),
  // which is why the expected refusals below are raw strings with quotes inside.
  auto run = [&](std::string command, std::string window, std::string origin = "app://self") {
    Invocation inv;
    inv.command = std::move(command);
    inv.window = std::move(window);
    inv.origin = std::move(origin);
    Reply r = d.handle(inv);
    return std::pair(r.ok, std::get<Json>(r.body).dump());
  };
  // This window would fail the grant check, yet the call succeeds: a command added with
  // add_command is not put to that check, while plugin commands are.
  EXPECT_EQ(run("ok", "record-controls"), std::pair(true, std::string("1")));
  // The window is "main", so only the origin can be the reason for this refusal.
  EXPECT_EQ(run("ok", "main", "http://elsewhere"),
            std::pair(false, std::string(R"("Command ok not allowed from origin http://elsewhere")")));
  EXPECT_EQ(run("plugin:fs|read", "main"), std::pair(true, std::string("2")));
  EXPECT_EQ(run("plugin:fs|read", "region-selector-0"),
            std::pair(false, std::string(R"("Command plugin:fs|read not allowed by ACL")")));
  // The window holds the grant, so the call gets as far as the lookup, and the plugin has no
  // command of that name.
  EXPECT_EQ(run("plugin:fs|write", "main"), std::pair(false, std::string(R"("Command plugin:fs|write not found")")));
  // A placeholder plugin has its own answer, so a feature that is not there yet can be told from a
  // misspelt command.
  EXPECT_EQ(run("plugin:updater|check", "main"),
            std::pair(false, std::string(R"("Command plugin:updater|check is not implemented yet")")));
  // An exception from a handler does not leave handle(); its what() text ends up in the refusal.
  EXPECT_EQ(run("boom", "main"), std::pair(false, std::string(R"("Command boom failed unexpectedly: bad")")));
  // Two calls named plugin:fs|read, but only the one from "main" reached the handler.
  EXPECT_EQ(seen.size(), 1u);
}

// The first hook records its name before it throws. The test passes only if notify_exit keeps that
// exception to itself and goes on to the next plugin, in the order they were added.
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

// A main loop the test thread drives: tasks posted from the lanes wait here until the test runs them.
class TestMainLoop {
 public:
  // The returned function keeps a pointer to this object, so the loop must be alive whenever it is
  // called. Lanes call it from their own threads, hence the lock around the queue.
  ipc::MainLoopPost poster() {
    return [this](std::function<void()> task) {
      {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
      }
      posted_.notify_all();
    };
  }
  // Runs posted tasks until `done` holds; false when nothing more arrives for ten seconds.
  bool run_until(const std::function<bool()>& done) {
    // The condition is tested before each wait, so a call whose condition already holds returns
    // without needing a task.
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        // The predicate covers tasks posted before the wait began and wake-ups without a task. The
        // ten seconds start again for each task, so they do not limit the whole run.
        if (!posted_.wait_for(lock, std::chrono::seconds(10), [&] { return !tasks_.empty(); })) return false;
        task = std::move(tasks_.front());
        tasks_.erase(tasks_.begin());
      }
      // Runs after the lock is released, so a task may post another one without blocking on the
      // mutex.
      task();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> tasks_;
};

// Work on a lane leaves the main loop free: a call waiting on a lane does not hold up the calls behind it,
// commands of one lane run one at a time and in order, and the exit hook runs after them.
TEST(DispatcherLanes, WorkRunsOffTheMainLoopInOrder) {
  ipc::Dispatcher d;
  TestMainLoop loop;
  // Holds the slow command inside its handler until the test sets the promise, so the lane is busy
  // for a known stretch without any sleeping.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // running counts the handlers that are inside at the moment and most keeps the highest count
  // seen; it stays at 1 when the lane runs one command at a time.
  std::atomic<int> running{0}, most{0};
  std::vector<std::string> order;  // written on the lane only
  // name and wait are copied into the handler because they are parameters that end when work
  // returns; the rest is captured by reference and lives for the whole test.
  auto work = [&](std::string name, bool wait) {
    return [&, name, wait](const Invocation&) -> Result<Reply> {
      most = std::max(most.load(), ++running);
      if (wait) released.wait();
      order.push_back(name);
      --running;
      return Reply::value(name);
    };
  };
  d.add_plugin(Plugin{
      "fs", {{"slow", work("slow", true)}, {"quick", work("quick", false)}}, "", [&] { order.push_back("exit"); }});
  d.add_command("version", [](const Invocation&) -> Result<Reply> { return Reply::value("1.0"); });
  // Both commands of the plugin go to the one lane. "version" is given no lane, so dispatch
  // answers it before returning.
  d.run_on_lane("plugin:fs", "files");
  d.set_main_loop_post(loop.poster());

  std::vector<std::string> answers;
  auto call = [&](const std::string& command) {
    Invocation inv;
    inv.command = command;
    d.dispatch(inv, [&](Reply r) { answers.push_back(std::get<Json>(r.body).get<std::string>()); });
  };
  call("plugin:fs|slow");
  call("plugin:fs|quick");
  call("version");
  EXPECT_EQ(answers, (std::vector<std::string>{"1.0"}));  // answered while the lane is busy
  call("plugin:fs|missing");
  EXPECT_EQ(answers.back(), "Command plugin:fs|missing not found");  // refusals need no lane

  // Must come before run_until: until then the slow command cannot finish, no answer is posted,
  // and the loop would give up after ten seconds.
  release.set_value();
  ASSERT_TRUE(loop.run_until([&] { return answers.size() == 4; }));
  // The answers stand in the order they were given, not asked: the two that needed no lane come
  // first, then the lane's two in the order of their calls.
  EXPECT_EQ(answers, (std::vector<std::string>{"1.0", "Command plugin:fs|missing not found", "slow", "quick"}));
  EXPECT_EQ(most.load(), 1);
  d.notify_exit();
  EXPECT_EQ(order, (std::vector<std::string>{"slow", "quick", "exit"}));
}

}  // namespace
}  // namespace vellorand
