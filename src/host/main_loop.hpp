#pragma once
// Work handed to the GLib main loop from any thread.
#include <functional>

namespace vellorand::host {

// Any thread; never blocks. `task` runs once on the main loop; an exception it throws is logged
// and dropped there, never carried across the GLib callback.
void post_to_main(std::function<void()> task);

}  // namespace vellorand::host
