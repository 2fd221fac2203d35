// The recorder's scheduling changes: the capture thread's raise stays on its own thread, and an
// encoder's lowering reaches every thread it runs.
#include "src/screen_record/thread_priority.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace vellorand::screen_record;

namespace {

// The nice value of thread `tid` of process `pid`, as the system reports it.
int nice_of_task(pid_t pid, pid_t tid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // After the command name in parentheses: state is field 3, nice field 19.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 19; ++i) rest >> field;
  return std::stoi(field);
}

std::vector<pid_t> tasks_of(pid_t pid) {
  std::vector<pid_t> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
    out.push_back(std::stoi(e.path().filename()));
  return out;
}

}  // namespace

TEST(ThreadPriority, RaisesOnlyTheCallingThreadAndReportsWhatItGot) {
  const int main_policy = sched_getscheduler(0);
  const int main_nice = getpriority(PRIO_PROCESS, 0);
  ThreadPriority got;
  int policy = -1, nice = 99;
  std::thread([&] {
    got = raise_thread_priority(5);
    policy = sched_getscheduler(0);
    nice = getpriority(PRIO_PROCESS, gettid());
  }).join();
  EXPECT_EQ(policy == SCHED_RR, got.real_time);
  EXPECT_EQ(got.real_time, real_time_allowed());
  EXPECT_EQ(nice, got.nice);
  EXPECT_LE(got.nice, main_nice);
  EXPECT_EQ(sched_getscheduler(0), main_policy);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), main_nice);
}

TEST(ThreadPriority, LowersEveryThreadOfAnotherProcess) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Three threads besides the main one, all waiting to be killed.
    for (int i = 0; i < 3; ++i) std::thread([] { pause(); }).detach();
    pause();
    _exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (tasks_of(child).size() < 4 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const int before = nice_of_task(child, child);

  lower_process_priority(child, 5);
  const auto tasks = tasks_of(child);
  std::vector<int> nices;
  for (pid_t tid : tasks) nices.push_back(nice_of_task(child, tid));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);

  ASSERT_EQ(tasks.size(), 4u);
  for (int n : nices) EXPECT_EQ(n, std::min(19, before + 5));
}
