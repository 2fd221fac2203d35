#include "src/screen_record/thread_priority.hpp"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace vellorand::screen_record {
namespace {

// On Linux the nice value belongs to each thread, and a thread id names it here.
std::optional<int> nice_of(pid_t tid) {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  if (nice == -1 && errno != 0) return std::nullopt;
  return nice;
}

}  // namespace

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

}  // namespace vellorand::screen_record
