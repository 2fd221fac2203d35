/*
 * Runs a task once on the main loop through a GLib source that owns a heap copy of it; free_task
 * deletes the copy when the source goes.
 */
#include "src/host/main_loop.hpp"

#include <glib.h>

#include <cstdio>
#include <exception>

namespace vellorand::host {
namespace {

gboolean run_task(gpointer data) noexcept {
  auto* task = static_cast<std::function<void()>*>(data);
  try {
    (*task)();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "main-loop task failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "main-loop task failed\n");
  }
  return G_SOURCE_REMOVE;
}

void free_task(gpointer data) noexcept { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void post_to_main(std::function<void()> task) {
  // Default priority replaces the lower one idle sources usually get, so tasks do not wait behind
  // redraws.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task, new std::function<void()>(std::move(task)), free_task);
}

}  // namespace vellorand::host
