// Start-up through the real start-up code in a probe program.
#include "tests/native/core/test_support.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

// Runs the start-up probe as a child process and checks its exit status, its output and the state
// it reports. A separate process is needed because the exit status, descriptors 0 to 2 and the
// handling of SIGPIPE belong to a whole process.
extern char** environ;

namespace vellorand {
namespace {

using namespace vellorand::testing_support;

TEST(Startup, FailedContextEndsWithStatus101AndOneLine) {
  auto result = run_program({VELLORAND_STARTUP_PROBE, "fail-context"});
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_NE(result.err.find("injected failure"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST(Startup, ContextThreadHasAnEightMebibyteStack) {
  auto result = run_program({VELLORAND_STARTUP_PROBE, "context-thread"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // The probe prints the size, a space and the thread's name; stoul stops at the space.
  size_t stack = std::stoul(result.out);
  EXPECT_GE(stack, 8u * 1024 * 1024);
  EXPECT_NE(result.out.find(" gen-context"), std::string::npos);
}

TEST(Startup, ClosedStandardStreamsAreOpenedOnDevNullAndSigpipeIsIgnored) {
  TempDir dir;
  auto report = dir.path() / "report";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These closes happen in the child only, so the test keeps its own streams. With no stdout left,
  // the probe reports to a file.
  for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addclose(&actions, fd);
  std::string exe = VELLORAND_STARTUP_PROBE, file = report.string();
  char* argv[] = {exe.data(), const_cast<char*>("report"), file.data(), nullptr};
  pid_t pid = 0;
  // posix_spawn returns an error number, not -1. Stopping here on failure also keeps waitpid from
  // being called with pid 0, which would wait for any child in the process group.
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(report), "0 /dev/null\n1 /dev/null\n2 /dev/null\nSIGPIPE ignored\n");
}

}  // namespace
}  // namespace vellorand
