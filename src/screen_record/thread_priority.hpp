#pragma once
// Scheduling priority of the capture: it has a deadline every frame, so under load the processor goes
// to it first. Only what the process is allowed is done; a refused change leaves the priority as it was.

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

}  // namespace vellorand::screen_record
