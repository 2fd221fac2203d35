/*
 * Checks which commands a window label may call, which arguments a program may be started with,
 * and how the matchers for arguments and labels read their patterns. Commands go through
 * check_command, and its verdict is compared with a table here and with the list from
 * granted_commands, so the two cannot drift apart. Programs are looked up by name with
 * find_shell_program, and the entry it returns is then passed to program_args_allowed together
 * with the arguments. The tests share no state and start no program.
 */
#include "configuration/arg_pattern.hpp"
#include "configuration/grants.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vellorand::config {
namespace {

struct GrantCase {
  const char* window;
  const char* command;
  bool allowed;
};

TEST(Grants, WindowsAndCommands) {
  const GrantCase cases[] = {
      {"main", "plugin:app|version", true},
      {"record-controls", "plugin:app|version", true},
      {"record-region-overlay", "plugin:app|version", true},
      {"region-selector-7", "plugin:app|version", true},
      {"region-selector-0", "plugin:window|start_dragging", true},
      {"main", "plugin:fs|write_file", true},
      {"main", "plugin:shell|spawn", true},
      {"main", "plugin:store|save", true},
      {"main", "plugin:updater|download_and_install", true},
      {"helper", "plugin:app|version", false},
      {"main-2", "plugin:app|version", false},
      {"Main", "plugin:app|version", false},
      {"", "plugin:app|version", false},
      {"region-selector", "plugin:app|version", false},  // the dash is part of the pattern
      {"xregion-selector-1", "plugin:app|version", false},
      {"main", "plugin:window|set_size", false},
      {"main", "plugin:webview|print", false},
      {"main", "plugin:fs|read_file_everything", false},
      {"main", "plugin:shell|open ", false},
      {"main", "plugin:fs|READ_FILE", false},
      {"main", "vellorand_project_root", false},  // app commands never pass through the grant set
  };
  for (const auto& c : cases) {
    // The label is compared whole and with its case: "main-2" and "Main" fail, while
    // "region-selector-7" passes because the pattern leaves the end open. A trailing space in the
    // command is enough for a refusal.
    auto r = check_command(c.window, c.command);
    EXPECT_EQ(r.has_value(), c.allowed) << c.window << " " << c.command;
    if (!c.allowed) {
      EXPECT_EQ(r.error().text, std::string("Command ") + c.command + " not allowed by ACL");
    }
  }
}

TEST(Grants, EveryFamilyHasItsFullCommandList) {
  std::map<std::string, int> per_family;
  for (const auto& key : granted_commands()) {
    // rfind at position 0 tests the start of the key. It has to stop the test, since substr below
    // throws on a key shorter than seven characters.
    ASSERT_EQ(key.rfind("plugin:", 0), 0u);
    // The family lies between the prefix and the bar: in "plugin:fs|write_file" the bar is at 9,
    // so two characters from 7 give "fs".
    per_family[key.substr(7, key.find('|') - 7)]++;
    EXPECT_TRUE(check_command("region-selector-12", key)) << key;
    EXPECT_FALSE(check_command("helper", key)) << key;
  }
  // The window family includes set_painted_area: on X11 without a compositing manager the helper
  // windows are cut to what their pages paint.
  const std::map<std::string, int> expected = {
      {"app", 8},   {"event", 4},     {"window", 39}, {"webview", 6}, {"path", 8},
      {"image", 5}, {"resources", 1}, {"menu", 22},   {"tray", 12},   {"dialog", 4},
      {"fs", 25},   {"process", 2},   {"shell", 5},   {"store", 14},  {"updater", 4},
  };
  // The whole map is compared, so a command added, removed or moved to another family needs its
  // count changed above.
  EXPECT_EQ(per_family, expected);
}

TEST(Grants, ArgumentPatterns) {
  // A pattern has to cover the whole argument, which is why "--gl=angles" fails. The row with 5000
  // letters fails too, and a matcher that retried every way to split them among the four stars
  // would take far too long to say so.
  struct Case {
    const char* pattern;
    std::string arg;
    bool match;
  } cases[] = {
      {"--gl=angle", "--gl=angle", true},
      {"--gl=angle", "--gl=angles", false},
      {"--scale=[0-9.]+", "--scale=1.5", true},
      {"--scale=[0-9.]+", "--scale=", false},
      {"[^-].*", "out.mp4", true},
      {"[^-].*", "-out", false},
      {"[A-Za-z0-9_][A-Za-z0-9_./-]*", "web/render", true},
      {"[A-Za-z0-9_][A-Za-z0-9_./-]*", "web render", false},
      {"a*b", "b", true},
      {"a*a*a*a*b", std::string(5000, 'a'), false},
      {"/.+", "/", false},
      {"x\\.y", "x.y", true},
      {"x\\.y", "xzy", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(arg_pattern_match(c.pattern, c.arg), c.match) << c.pattern << " " << c.arg.substr(0, 40);
  for (const std::string text : {"/a/b.c/[x]*+^\\", "plain"})
    EXPECT_TRUE(arg_pattern_match(literal_arg_pattern(text), text)) << text;
  // Without the escape the dot would stand for one character of any kind and accept the X.
  EXPECT_FALSE(arg_pattern_match(literal_arg_pattern("/a.b"), "/aXb"));
}

TEST(Grants, LabelGlob) {
  EXPECT_TRUE(label_glob_match("region-selector-*", "region-selector-"));
  EXPECT_TRUE(label_glob_match("a*b*c", "aXXbYbc"));
  EXPECT_FALSE(label_glob_match("a*b*c", "aXXbYbcd"));
  EXPECT_TRUE(label_glob_match("*", ""));
  EXPECT_FALSE(label_glob_match("main", "mai"));
}

TEST(Grants, ShellPrograms) {
  ASSERT_NE(find_shell_program("binaries/node"), nullptr);
  EXPECT_TRUE(find_shell_program("binaries/node")->sidecar);
  EXPECT_FALSE(program_args_allowed(*find_shell_program("binaries/node"), {"worker.js", "--anything", "-e", "x"}));
  for (const char* refused : {"node", "ffmpeg", "render-npx", "pnpm", "binaries/ffmpeg"})
    EXPECT_EQ(find_shell_program(refused), nullptr) << refused;

  // The name looked up differs from the program run: "render-pnpm" leads to "pnpm", while "pnpm"
  // itself was refused above.
  const ProgramEntry& pnpm = *find_shell_program("render-pnpm");
  EXPECT_EQ(pnpm.cmd, "pnpm");
  struct ArgsCase {
    std::vector<std::string> args;
    bool allowed;
  };
  // The accepted name is taken from the configuration, so the rows follow it if it changes, while
  // "other-cli" stays refused.
  const std::string cli = dev_renderer_cli();
  const ArgsCase cases[] = {
      {{"exec", "node", "scripts/ensure-chrome-shell", "/home/u/src/vellorand"}, true},
      {{"exec", "node", "scripts/ensure-chrome-shell", "relative"}, false},
      {{"exec", "node", "-e", "require('child_process')"}, false},
      {{"dlx", "anything"}, false},
      {{"exec", cli, "render", "render/index", "Vellorand", "/tmp/out.mp4", "--props=/tmp/p.json", "--codec=h264",
        "--scale=1", "--concurrency=4", "--muted", "--crf=18", "--browser-executable=/usr/bin/chromium"},
       true},
      {{"exec", cli, "render", "render/index", "Vellorand", "/tmp/out.gif", "--every-nth-frame=2"}, true},
      {{"exec", cli, "render", "render/index", "Vellorand", "/tmp/out.mp4", "--unknown=1"}, false},
      {{"exec", cli, "render", "render/index", "Vellorand", "--output=/etc/x"}, false},
      {{"exec", "other-cli", "render", "render/index", "Vellorand", "/tmp/out.mp4"}, false},
      // A long argument is checked in linear time, without recursion.
      {{"exec", "node", "scripts/ensure-chrome-shell", "/" + std::string(200'000, 'a')}, true},
      {{"exec", cli, "render", "render/index", "Vellorand", "/tmp/out.mp4",
        "--scale=" + std::string(200'000, '1') + "x"},
       false},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(program_args_allowed(pnpm, c.args), c.allowed) << joined;
  }
}

}  // namespace
}  // namespace vellorand::config
