/*
 * Runs one piece of work on its own thread and ends the process if it fails. A Job on the caller's
 * stack carries the work in and the failure text out, which holds because the caller joins the
 * thread before reading the Job or returning.
 */
#include "src/lib/startup/context_thread.hpp"

#include "src/lib/texts.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace vellorand::startup {
namespace {

struct Job {
  std::function<std::optional<std::string>()> work;
  std::optional<std::string> failure;
};

void* run_job(void* raw) noexcept {
  auto* job = static_cast<Job*>(raw);
  pthread_setname_np(pthread_self(), "gen-context");
  // An exception leaving this noexcept function would call std::terminate, so it is turned into
  // failure text.
  try {
    job->failure = job->work();
  } catch (const std::exception& e) {
    job->failure = e.what();
  } catch (...) {
    job->failure = "unknown exception";
  }
  return nullptr;
}

[[noreturn]] void die(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  // _Exit runs no destructors or atexit handlers and may not flush stdio, so the line goes out
  // first.
  std::fflush(stderr);
  std::_Exit(101);
}

}  // namespace

void run_context_thread(std::function<std::optional<std::string>()> work) {
  Job job{std::move(work), std::nullopt};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextStackBytes);
  pthread_t thread;
  int created = pthread_create(&thread, &attr, run_job, &job);
  pthread_attr_destroy(&attr);
  // pthread_create returns its error number instead of setting errno.
  if (created != 0) die(std::string("unable to create thread with 8MiB stack: ") + std::strerror(created));
  pthread_join(thread, nullptr);
  if (job.failure) die(texts::context_failed(*job.failure));
}

}  // namespace vellorand::startup
