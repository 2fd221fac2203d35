#pragma once
// Scheduling priorities of the recording: the capture thread has a deadline every frame, while the
// encoder has a backlog to absorb a late start, so under load the processor goes to the capture.
// Only what an ordinary user may do is done; a refused change leaves the priority as it was.
#include <sys/types.h>

namespace vellorand::screen_record {

struct ThreadPriority {
  bool real_time = false;  // the lowest real-time priority, round robin
  int nice = 0;
};

// Puts the calling thread ahead of ordinary work: real-time scheduling where the process may use it
// (RLIMIT_RTPRIO or CAP_SYS_NICE), otherwise its nice value lowered by up to `nice_steps`, as far as
// allowed (RLIMIT_NICE). Threads it starts afterwards inherit either.
// Returns how the thread is scheduled now.
ThreadPriority raise_thread_priority(int nice_steps);

// Whether this process may put a thread under real-time scheduling.
bool real_time_allowed();

// Raises the nice value of every thread of process `pid` by `steps` (at most to 19), which needs no
// privilege. Threads the process starts afterwards inherit it from the thread that starts them.
void lower_process_priority(pid_t pid, int steps);

}  // namespace vellorand::screen_record
