// The capture thread's raised priority stays on that thread and is reported as it is.
#include "src/screen_record/thread_priority.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

using namespace vellorand::screen_record;

// Linux keeps scheduling policy and nice value per thread, so the raise runs on a throwaway thread
// and the main thread is read again afterwards.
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
  // Holds whether or not the system grants real-time scheduling: the report only has to match what
  // the kernel says.
  EXPECT_EQ(policy == SCHED_RR, got.real_time);
  EXPECT_EQ(nice, got.nice);
  // A lower nice value means a higher priority.
  EXPECT_LE(got.nice, main_nice);
  EXPECT_EQ(sched_getscheduler(0), main_policy);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), main_nice);
}
