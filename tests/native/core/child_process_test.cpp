// Starting and waiting for children through the one process helper.
#include "src/lib/process/child_process.hpp"
#include "src/lib/process/find_program.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <csignal>

namespace vellorand::process {
namespace {

using namespace std::chrono_literals;

// Fields other than program and args keep SpawnRequest's defaults, so a test that wants other
// stdio modes sets them on the returned value.
SpawnRequest request(std::string program, std::vector<std::string> args) {
  SpawnRequest r;
  r.program = std::move(program);
  r.args = std::move(args);
  return r;
}

// Ends when read returns 0 or fails, and end of file comes only once every write end of the pipe
// is closed.
std::string read_all(const UniqueFd& fd) {
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fd.get(), buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  return out;
}

TEST(ChildProcess, PipesArgumentsAndExitCode) {
  // With sh -c, the first argument after the script becomes $0. The shell doesn't parse an
  // expanded value again, so $(x) is printed as it stands.
  auto child = spawn(request("/bin/sh", {"-c", "read line; echo \"$line|$0\"; echo oops >&2; exit 3", "a b;$(x)"}));
  ASSERT_TRUE(child) << child.error().text;
  ASSERT_EQ(::write(child->stdin_fd.get(), "in\n", 3), 3);
  child->stdin_fd.reset();
  EXPECT_EQ(read_all(child->stdout_fd), "in|a b;$(x)\n");  // no shell between us and the arguments
  EXPECT_EQ(read_all(child->stderr_fd), "oops\n");
  auto status = wait_for_exit(child->pid, 10s);
  ASSERT_TRUE(status) << status.error().text;
  EXPECT_EQ(status->code, 3);
  EXPECT_FALSE(status->signal);
}

TEST(ChildProcess, AChildPastItsDeadlineIsEndedAndReaped) {
  struct Case {
    const char* script;
    int signal;
  } cases[] = {
      {"exec sleep 60", SIGTERM}, {"trap '' TERM; while :; do sleep 1; done", SIGKILL},  // one that refuses to stop
  };
  // exec puts sleep in the shell's place, so SIGTERM ends it directly. The second script ignores
  // SIGTERM, so only SIGKILL can end it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    SpawnRequest r = request("/bin/sh", {"-c", c.script});
    r.stdin_mode = r.stdout_mode = r.stderr_mode = Stdio::null;
    auto child = spawn(r);
    ASSERT_TRUE(child) << child.error().text;
    auto status = wait_for_exit(child->pid, 50ms);
    ASSERT_TRUE(status) << status.error().text;
    EXPECT_EQ(status->signal, c.signal);
    // waitpid gives -1 when no such child is left to collect; a child still running would give 0.
    EXPECT_EQ(::waitpid(child->pid, nullptr, WNOHANG), -1);  // already reaped
    ::kill(-child->pid, SIGKILL);                            // a sleep the shell started, in the child's process group
  }
}

TEST(ChildProcess, FailuresAreValues) {
  auto missing = spawn(request("/no/such/program", {}));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text, "No such file or directory");
  // This pid is not a child of the test, so the wait must give an error and not a status.
  auto never_started = wait_for_exit(::getpid() + 100000, 10ms);
  EXPECT_FALSE(never_started);
  EXPECT_FALSE(find_program("no-such-program-here", "/bin:/usr/bin"));
  // The result comes from the second entry, /bin.
  EXPECT_EQ(find_program("sh", "relative:/bin"), std::filesystem::path("/bin/sh"));
  EXPECT_FALSE(find_program("bin", "/"));  // a folder is not a program
}

}  // namespace
}  // namespace vellorand::process
