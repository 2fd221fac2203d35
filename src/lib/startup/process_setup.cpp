#include "src/lib/startup/process_setup.hpp"

#include "src/lib/unique_fd.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vellorand::startup {

void prepare_process() noexcept {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    UniqueFd opened(open("/dev/null", O_RDWR));
    // The lowest free number: usually the missing stream itself, which then stays open.
    if (opened.get() == fd) {
      opened.release();
    } else if (opened) {
      dup2(opened.get(), fd);
    }
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace vellorand::startup
