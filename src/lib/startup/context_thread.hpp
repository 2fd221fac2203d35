#pragma once
// The application context is built once, on its own thread with an 8 MiB stack.
#include "src/lib/result.hpp"

#include <functional>
#include <optional>
#include <string>

namespace vellorand::startup {

inline constexpr size_t kContextStackBytes = 8 * 1024 * 1024;

// Runs `work` on a thread named "gen-context" with an 8 MiB stack and waits for it. The thread
// answers an error text or nothing. Failing to create the thread, or the work failing, writes one
// line to standard error and ends the process at once with status 101. Main thread.
void run_context_thread(std::function<std::optional<std::string>()> work);

// Builds a value with `build` on the context thread and hands it back through the join.
template <class T, class Build>
T build_on_context_thread(Build build) {
  std::optional<T> built;
  run_context_thread([&]() -> std::optional<std::string> {
    Result<T> result = build();
    if (!result) return result.error().text;
    built.emplace(std::move(result.value()));
    return std::nullopt;
  });
  return std::move(*built);
}

}  // namespace vellorand::startup
