// Test program around the real start-up code:
//   startup_probe fail-context         the desktop start-up with a context builder that fails
//   startup_probe report <file>        the process set-up, then fds 0-2 and SIGPIPE written to <file>
//   startup_probe context-thread       the stack size and name of the context thread, on stdout
#include "src/host/desktop/run.hpp"
#include "src/lib/startup/context_thread.hpp"
#include "src/lib/startup/process_setup.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace vellorand;

namespace {

int report(const char* file) {
  startup::prepare_process();
  std::ofstream out(file);
  for (int fd = 0; fd <= 2; ++fd) {
    char target[256] = {};
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    out << fd << " " << (n > 0 ? target : "(closed)") << "\n";
  }
  struct sigaction current {};
  sigaction(SIGPIPE, nullptr, &current);
  out << "SIGPIPE " << (current.sa_handler == SIG_IGN ? "ignored" : "default") << "\n";
  return 0;
}

int context_thread() {
  auto facts = startup::build_on_context_thread<std::string>([]() -> Result<std::string> {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    size_t stack = 0;
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return std::to_string(stack) + " " + name;
  });
  std::printf("%s\n", facts.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "report" && argc > 2) return report(argv[2]);
  if (mode == "context-thread") return context_thread();
  if (mode == "fail-context") {
    startup::prepare_process();
    return host::run([]() -> Result<host::AppContext> { return err("injected failure"); });
  }
  std::fprintf(stderr, "unknown mode\n");
  return 2;
}
