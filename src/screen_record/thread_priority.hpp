#pragma once
// Scheduling priorities of the recording: the capture thread has a deadline every frame, while the
// encoder has a backlog to absorb a late start, so under load the processor goes to the capture.
// Only what an ordinary user may do is done; a refused change leaves the priority as it was.
#include <sys/types.h>

namespace vellorand::screen_record {

// Lowers the calling thread's nice value by up to `steps` below its current one, as far as the
// process is allowed (CAP_SYS_NICE or RLIMIT_NICE). Threads it starts afterwards inherit the value.
// Returns the nice value in effect.
int raise_thread_priority(int steps);

// Raises the nice value of every thread of process `pid` by `steps` (at most to 19), which needs no
// privilege. Threads the process starts afterwards inherit it from the thread that starts them.
void lower_process_priority(pid_t pid, int steps);

}  // namespace vellorand::screen_record
