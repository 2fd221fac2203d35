#include "src/screen_record/thread_priority.hpp"

#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace vellorand::screen_record {
namespace fs = std::filesystem;
namespace {

// On Linux the nice value belongs to each thread, and a thread id names it here.
std::optional<int> nice_of(pid_t tid) {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  if (nice == -1 && errno != 0) return std::nullopt;
  return nice;
}

}  // namespace

bool real_time_allowed() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur > 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  return (data[CAP_TO_INDEX(CAP_SYS_NICE)].effective & CAP_TO_MASK(CAP_SYS_NICE)) != 0;
}

ThreadPriority raise_thread_priority(int nice_steps) {
  const pid_t tid = ::gettid();
  const auto current = nice_of(tid);
  if (!current) return {};
  // Its work is a few milliseconds a frame and it sleeps between frames, so it cannot hold a
  // processor for long; the kernel's real-time throttling bounds it even so.
  sched_param lowest{};
  lowest.sched_priority = ::sched_get_priority_min(SCHED_RR);
  if (::sched_setscheduler(0, SCHED_RR, &lowest) == 0) return {true, *current};
  // The process may be allowed part of the way only (RLIMIT_NICE): the strongest value it takes.
  for (int nice = std::max(-20, *current - nice_steps); nice < *current; ++nice) {
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0) return {false, nice};
  }
  return {false, *current};
}

void lower_process_priority(pid_t pid, int steps) {
  const auto current = nice_of(pid);
  if (!current) return;
  const int nice = std::min(19, *current + steps);
  // The main thread first, so that the threads it starts from now on inherit the value; then each
  // thread already running, until a pass finds no new one (one may have started another meanwhile).
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), nice);
  std::set<pid_t> done{pid};
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (bool found = true; found;) {
    found = false;
    std::error_code ec;
    for (fs::directory_iterator it(tasks, ec), end; !ec && it != end; it.increment(ec)) {
      const pid_t tid = static_cast<pid_t>(std::atoi(it->path().filename().c_str()));
      if (tid > 0 && done.insert(tid).second) {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
        found = true;
      }
    }
  }
}

}  // namespace vellorand::screen_record
