/*
 * Starts real child processes through the shell plugin and checks what may start, what comes back
 * and what is left running afterwards. A call to spawn answers with a pid, and the output then
 * arrives as events named after the id the page chose, ending with "Terminated"; execute instead
 * answers once with the collected output. Tests that read events therefore wait for the one they
 * need first. Many calls take their argument list from worker_args, since the node sidecar refuses
 * other shapes. on_exit ends the children still running.
 */
#include "src/lib/plugins/plugins.hpp"
#include "src/lib/plugins/shell_scope.hpp"

#include "configuration/grants.hpp"
#include "tests/native/plugins/test_app.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

namespace vellorand::plugins {
namespace {
using namespace vellorand::testing;
namespace fs = std::filesystem;

// The id becomes the end of the event name, as in "shell:child:a1", which is how the helpers below
// find one child's events.
Json spawn_args(const std::string& id, std::vector<std::string> args, const std::string& program = "binaries/node") {
  return {{"program", program}, {"args", args}, {"eventId", id}};
}

// Events of one child, as (kind, payload) pairs.
std::vector<std::pair<std::string, Json>> child_events(TestApp& app, const std::string& id) {
  std::vector<std::pair<std::string, Json>> out;
  for (const auto& e : app.events())
    if (e.event == "shell:child:" + id) out.emplace_back(e.payload["event"].get<std::string>(), e.payload["payload"]);
  return out;
}

bool terminated(TestApp& app, const std::string& id) {
  // Both the id and the kind are compared, so the end of another child does not finish the wait.
  return app.wait_for([&](const std::vector<SentEvent>& events) {
    for (const auto& e : events)
      if (e.event == "shell:child:" + id && e.payload["event"] == "Terminated") return true;
    return false;
  });
}

// Gone, or a zombie nobody has reaped yet: either way no longer running.
bool process_running(long pid) {
  // The words in this file start with the pid, the program name in brackets and a state letter. A
  // reaped process has no such file, so the read fails and the answer is false.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string skip, state;
  if (!(stat >> skip >> skip >> state)) return false;
  return state != "Z" && state != "X";
}

TEST(ShellPlugin, SidecarOutputArrivesAsWholeLines) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  // The script cuts "two" in half with 50 ms between the writes, ends it with "\r\n" and leaves
  // the last letter without a line end. The page still gets three whole lines, the last one once
  // the output closes.
  auto r = call(shell, "spawn",
                spawn_args("a1", worker_args(app,
                                             "process.stdout.write('one\\ntw'); setTimeout(() => {"
                                             " process.stdout.write('o\\r\\n\\u00e9'); console.error('err'); }, 50)")),
                "record-controls");
  ASSERT_TRUE(r.ok) << error_text(r);
  EXPECT_GT(json(r).get<long>(), 0);
  ASSERT_TRUE(terminated(app, "a1"));

  std::vector<std::string> out, err;
  Json status;
  for (const auto& [kind, payload] : child_events(app, "a1")) {
    if (kind == "Stdout") out.push_back(payload.get<std::string>());
    if (kind == "Stderr") err.push_back(payload.get<std::string>());
    if (kind == "Terminated") status = payload;
  }
  EXPECT_EQ(out, (std::vector<std::string>{"one", "two", "\u00e9"}));
  EXPECT_EQ(err, (std::vector<std::string>{"err"}));
  EXPECT_EQ(status, Json({{"code", 0}, {"signal", nullptr}}));
  // The end is reported after the output of both pipes, so a page that sees it has missed nothing.
  EXPECT_EQ(child_events(app, "a1").back().first, "Terminated");
  for (const auto& e : app.events()) EXPECT_EQ(e.window, "record-controls");
  shell.on_exit();
}

TEST(ShellPlugin, ExecuteCollectsOutputAndCode) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  auto r = call(shell, "execute",
                {{"program", "binaries/node"}, {"args", worker_args(app, "console.log('hi'); process.exit(3)")}});
  ASSERT_TRUE(r.ok) << error_text(r);
  // A non-zero exit code is a normal answer and not an error. Unlike in the events, the line end
  // stays in the text.
  EXPECT_EQ(json(r)["code"], 3);
  EXPECT_EQ(json(r)["stdout"], "hi\n");
  EXPECT_EQ(json(r)["stderr"], "");

  // Output that is not UTF-8 still travels as JSON text.
  auto raw = call(shell, "execute",
                  {{"program", "binaries/node"},
                   {"args", worker_args(app, "process.stdout.write(Buffer.from([0xff, 0x41, 0xe2, 0x82]))")}});
  ASSERT_TRUE(raw.ok) << error_text(raw);
  EXPECT_EQ(json(raw)["stdout"], "\uFFFDA\uFFFD\uFFFD");
  EXPECT_NO_THROW(json(raw).dump());

  const std::string folder = (app.paths().temp / "work").string();
  std::filesystem::create_directories(folder);
  auto in_folder = call(shell, "execute",
                        {{"program", "binaries/node"},
                         {"args", worker_args(app, "console.log(process.cwd())")},
                         {"options", {{"cwd", folder}}}});
  ASSERT_TRUE(in_folder.ok) << error_text(in_folder);
  EXPECT_EQ(json(in_folder)["stdout"], folder + "\n");

  // What a page cannot choose: the environment, a folder outside the fs scope, a NUL in an argument.
  std::filesystem::create_symlink("/etc", app.paths().temp / "etc-link");
  auto with_args = worker_args(app, "");
  auto nul = with_args;
  // The length is passed because the literal would otherwise end at its leading NUL: one NUL and
  // nine characters make 10. A program's argument also ends at a NUL, so the child would see less
  // than was checked.
  nul.back() += std::string("\0--inspect", 10);
  // The three folders fail for different reasons: the first is inside the scope but missing, the
  // second exists outside it, and the third looks inside but is a link leading to /etc.
  struct Refusal {
    Json call;
    std::string text;
  } refusals[] = {
      {{{"program", "binaries/node"}, {"args", with_args}, {"options", {{"cwd", folder + "/none"}}}},
       "working folder does not exist: " + folder + "/none"},
      {{{"program", "binaries/node"}, {"args", with_args}, {"options", {{"cwd", "/etc"}}}},
       "working folder not allowed: /etc"},
      {{{"program", "binaries/node"},
        {"args", with_args},
        {"options", {{"cwd", app.paths().temp.string() + "/etc-link"}}}},
       "working folder not allowed: " + app.paths().temp.string() + "/etc-link"},
      {{{"program", "binaries/node"},
        {"args", with_args},
        {"options", {{"env", {{"NODE_OPTIONS", "--require=/tmp/x"}}}}}},
       "invalid args `env` for command `execute`: the environment of a program cannot be set; it runs with the "
       "app's own"},
      {{{"program", "binaries/node"}, {"args", nul}},
       "invalid args `args` for command `execute`: an argument contains a NUL character"},
  };
  for (const auto& r : refusals) EXPECT_EQ(error_text(call(shell, "execute", r.call)), r.text) << r.call.dump();
}

TEST(ShellPlugin, OnlyScopedProgramsStart) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  for (const char* name : {"node", "ffmpeg", "render-npx", "binaries/ffmpeg", "/usr/bin/node", "sh"}) {
    // The argument list is one the sidecar accepts, so the name alone causes the refusal. It has
    // to match as written: "node" is not "binaries/node".
    auto r = call(shell, "spawn", spawn_args("x", worker_args(app, "1"), name));
    EXPECT_EQ(error_text(r), std::string("program not allowed on the configured shell scope: ") + name);
  }
  EXPECT_EQ(error_text(call(shell, "spawn", spawn_args("x", {"dlx", "cowsay"}, "render-pnpm"))),
            "arguments not allowed on the configured shell scope for program render-pnpm");
  // The node sidecar runs the installation's render worker with the export's arguments, nothing else.
  std::vector<std::string> worker = worker_args(app, "1");
  auto with = [&](std::size_t at, std::string arg) {
    // The copy differs from an accepted list in one place, so a refusal can be put down to that
    // argument.
    auto args = worker;
    args[at] = std::move(arg);
    return args;
  };
  // The last two rows are an accepted list with one argument too many and one cut after five, so
  // neither a good start nor a good whole with an extra passes.
  const std::vector<std::string> refused[] = {
      {"-e", "require('fs').readFileSync('/etc/passwd')"},
      {"-p", "1"},
      with(0, (app.paths().temp / "script-1.js").string()),  // another script, though the page can write it
      with(1, "--serve-url=/"),
      with(8, "--shell-zip=/tmp/other.zip"),
      [&] {
        auto a = worker;
        a.push_back("--require=/tmp/x.js");
        return a;
      }(),
      {worker.begin(), worker.begin() + 5},
  };
  for (const auto& args : refused)
    EXPECT_EQ(error_text(call(shell, "spawn", spawn_args("x", args))),
              "arguments not allowed on the configured shell scope for program binaries/node")
        << args.front();
  EXPECT_FALSE(call(shell, "spawn", spawn_args("../../x", worker_args(app, "1"))).ok);
  EXPECT_EQ(error_text(call(shell, "spawn", spawn_args("x", worker_args(app, "1")), "helper")),
            "Command plugin:shell|spawn not allowed by ACL");
  EXPECT_TRUE(app.events().empty());
}

TEST(ShellPlugin, NoBrowserAPageCouldHaveWrittenIsStarted) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  const fs::path written = app.paths().temp / "chrome";  // where write_file may create an executable
  std::ofstream(written) << "#!/bin/sh\n";
  fs::permissions(written, fs::perms::owner_all);
  fs::create_directories(app.paths().resource / "bin");
  fs::create_symlink(written, app.paths().resource / "bin/chrome");  // outside the scope, leading into it

  auto browser = [&](const std::string& path) {
    return spawn_args("x",
                      {"exec", "vellorand-render", "render", "web/render.tsx", "Vellorand", "out.mp4",
                       "--props=/p.json", "--browser-executable=" + path},
                      "render-pnpm");
  };
  for (const fs::path& path : {written, app.paths().resource / "bin/chrome"})
    EXPECT_EQ(error_text(call(shell, "spawn", browser(path.string()))),
              "the browser " + path.string() + " lies in a folder pages can write, so it is not run");

  // The browser cache of an installation inside the scope is used only while it holds no browser.
  app.mutable_paths().resource = app.paths().temp / "install";
  const fs::path cached = app.paths().resource / "resources/render/chrome-shell/chrome-headless-shell";
  auto cache_user = worker_args(app, "1");
  EXPECT_TRUE(call(shell, "spawn", spawn_args("a", cache_user)).ok);
  fs::create_directories(cached.parent_path());
  std::ofstream(cached) << "#!/bin/sh\n";
  // The same arguments passed a moment ago, so the cache is looked at on each spawn and not once
  // when the plugin is made.
  EXPECT_EQ(error_text(call(shell, "spawn", spawn_args("b", cache_user))),
            "the browser " + cached.string() + " lies in a folder pages can write, so it is not run");
  EXPECT_TRUE(terminated(app, "a"));
}

TEST(ShellPlugin, WorkerDrawsStillsOnlyFromAJobFile) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  const std::vector<std::string> worker = worker_args(app, "1");
  const std::string job = "--stills=" + (app.paths().temp / "job.json").string();
  const std::vector<std::string> stills = {worker[0], worker[1], job, "--gl=angle", worker[8], worker[9]};
  // Each row spoils one thing: the job path is relative, the second argument is another one, or an
  // extra argument follows.
  const std::vector<std::string> refused[] = {
      {worker[0], worker[1], "--stills=job.json", "--gl=angle", worker[8], worker[9]},
      {worker[0], "--serve-url=/", job, "--gl=angle", worker[8], worker[9]},
      {worker[0], worker[1], job, "--gl=angle", worker[8], worker[9], "--output=/etc/x"},
  };
  for (const auto& args : refused)
    EXPECT_EQ(error_text(call(shell, "spawn", spawn_args("x", args))),
              "arguments not allowed on the configured shell scope for program binaries/node")
        << args[1] << " " << args[2];
  auto r = call(shell, "spawn", spawn_args("s1", stills));
  ASSERT_TRUE(r.ok) << error_text(r);
  ASSERT_TRUE(terminated(app, "s1"));
  shell.on_exit();
}

TEST(ShellPlugin, KillAndInputReachOnlyOwnChildren) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  // The test's own pid exists but was not started by the plugin, so it has to be refused; a signal
  // sent here would end the test run.
  EXPECT_EQ(error_text(call(shell, "kill", {{"pid", static_cast<long>(::getpid())}})),
            "no running child process with pid " + std::to_string(::getpid()));
  // To the system's kill, -1 means every process the caller may signal.
  EXPECT_FALSE(call(shell, "kill", {{"pid", -1}}).ok);

  auto pid = json(call(shell, "spawn",
                       spawn_args("echo", worker_args(app, "process.stdin.on('data', d => process.stdout.write(d))"))));
  ASSERT_TRUE(pid.is_number_integer());
  // The line end matters: output is sent on as whole lines, so "ping" without it would stay held
  // back while the child runs.
  ASSERT_TRUE(call(shell, "stdin_write", {{"pid", pid}, {"buffer", "ping\n"}}).ok);
  ASSERT_TRUE(app.wait_for([](const std::vector<SentEvent>& events) {
    for (const auto& e : events)
      if (e.payload["event"] == "Stdout" && e.payload["payload"] == "ping") return true;
    return false;
  }));
  ASSERT_TRUE(call(shell, "kill", {{"pid", pid}}).ok);
  ASSERT_TRUE(terminated(app, "echo"));
  // An end by signal has the signal number and no code, the reverse of a normal exit.
  EXPECT_EQ(child_events(app, "echo").back().second, Json({{"code", nullptr}, {"signal", 9}}));
  EXPECT_FALSE(call(shell, "kill", {{"pid", pid}}).ok);  // ended: no longer ours to signal
  shell.on_exit();
}

TEST(ShellPlugin, ExitEndsEveryChildAndWhatItStarted) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  auto pid = json(call(
      shell, "spawn",
      spawn_args("long", worker_args(app,
                                     "const c = require('child_process').spawn('sleep', ['60'], {stdio: 'ignore'});"
                                     " console.log(c.pid); setInterval(() => {}, 1000)"))));
  ASSERT_TRUE(pid.is_number_integer());
  long grandchild = 0;
  // The predicate also stores the grandchild's pid, which the script prints as its first line; it
  // has to be known before on_exit ends the printer.
  ASSERT_TRUE(app.wait_for([&](const std::vector<SentEvent>& events) {
    for (const auto& e : events)
      if (e.payload["event"] == "Stdout") return (grandchild = std::stol(e.payload["payload"].get<std::string>())) > 0;
    return false;
  }));
  EXPECT_TRUE(process_running(pid.get<long>()));
  EXPECT_TRUE(process_running(grandchild));
  shell.on_exit();
  // There is no wait here: the processes have to be gone by the time on_exit returns.
  EXPECT_FALSE(process_running(pid.get<long>()));
  EXPECT_FALSE(process_running(grandchild));
}

TEST(ShellPlugin, ExitDoesNotWaitForADetachedGrandchildHoldingThePipes) {
  TestApp app;
  Plugin shell = make_shell_plugin(app);
  // With detached the grandchild leads a process group of its own, so a signal to the child's
  // group would not reach it, and with inherit it keeps the child's output pipes open. The test
  // therefore ends it by pid at the end.
  auto pid = json(call(shell, "spawn",
                       spawn_args("detached", worker_args(app,
                                                          "const c = require('child_process').spawn('sleep', ['60'],"
                                                          " {stdio: 'inherit', detached: true}); console.log(c.pid);"
                                                          " setInterval(() => {}, 1000)"))));
  ASSERT_TRUE(pid.is_number_integer());
  long grandchild = 0;
  ASSERT_TRUE(app.wait_for([&](const std::vector<SentEvent>& events) {
    for (const auto& e : events)
      if (e.payload["event"] == "Stdout") return (grandchild = std::stol(e.payload["payload"].get<std::string>())) > 0;
    return false;
  }));
  shell.on_exit();  // returns although the grandchild still holds the output pipes
  EXPECT_FALSE(process_running(pid.get<long>()));
  ::kill(static_cast<pid_t>(grandchild), SIGKILL);
}

TEST(ShellScope, OpenAddresses) {
  const auto& scope = config::shell_open_scope();
  // Cutting two characters leaves the final slash in place; the rows below cut that one too where
  // the host has to be extended.
  const std::string site = scope.at(0).substr(0, scope.at(0).size() - 2);  // "https://<host>/"
  struct Case {
    std::string url;
    bool allowed;
  };
  // In "http" + site.substr(5) the "https" is swapped for "http". An added ".evil.example" makes a
  // longer host name, and before an "@" the expected host is just a user name, with the real host
  // behind it.
  const Case cases[] = {
      {site + "animations/abc", true},
      {site + "a/b/c?q=1#x", true},
      {"http" + site.substr(5) + "x", false},
      {site.substr(0, site.size() - 1) + ".evil.example/x", false},
      {site.substr(0, site.size() - 1) + "@evil.example/x", false},
      {"https://example.com/" + site, false},
      {site + "a b", false},
      {site + "a\nb", false},
      {"file:///etc/passwd", false},
      {"--help", false},
  };
  for (const auto& c : cases) EXPECT_EQ(url_in_scope(c.url, scope), c.allowed) << c.url;

  TestApp app;
  Plugin shell = make_shell_plugin(app);
  EXPECT_EQ(error_text(call(shell, "open", {{"path", "https://example.com/"}})),
            "address not allowed on the configured shell scope: https://example.com/");
}

}  // namespace
}  // namespace vellorand::plugins
