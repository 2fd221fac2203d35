// The real desktop application under the X server of the test run: it starts with its standard
// streams closed and junk arguments, opens the configured window and paints the page.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros (None, Bool) that clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct AppProcess {
  pid_t pid = -1;
  fs::path data_home;
  ~AppProcess() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    if (!data_home.empty()) fs::remove_all(data_home, ec);
  }
};

// A top-level window can go away between listing it and asking for its name (the app's own
// short-lived windows do): Xlib's default handler would end the test on that BadWindow.
int ignore_vanished_windows(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  std::fprintf(stderr, "X error %d (request %d)\n", error->error_code, error->request_code);
  return 0;
}

// The top-level window named `title` with its size, or None.
Window find_window(Display* display, Window root, const std::string& title, int& width, int& height) {
  Window parent, *children = nullptr;
  unsigned count = 0;
  Window found = None;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    char* name = nullptr;
    XWindowAttributes attrs;
    if (XFetchName(display, children[i], &name) && name && title == name &&
        XGetWindowAttributes(display, children[i], &attrs) && attrs.map_state == IsViewable) {
      found = children[i];
      width = attrs.width;
      height = attrs.height;
    }
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

// Waits for the next X event or `ms`, whichever comes first.
void wait_for_x(Display* display, int ms) {
  while (XPending(display)) {
    XEvent e;
    XNextEvent(display, &e);
  }
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  poll(&p, 1, ms);
}

std::string fd_target(pid_t pid, int fd) {
  std::error_code ec;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), ec).string();
}

bool sigpipe_ignored(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigIgn:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGPIPE - 1)) & 1;
  return false;
}

TEST(DesktopApp, OpensTheConfiguredWindowAndPaintsThePage) {
  if (!fs::exists(fs::path(VELLORAND_WEB_DIST) / "index.html"))
    GTEST_SKIP() << "the web application is not built (" << VELLORAND_WEB_DIST << "/index.html is missing): "
                 << "run `make build` first";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "no X display: run under xvfb-run";
  XSetErrorHandler(ignore_vanished_windows);
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);

  AppProcess app;
  char pattern[] = "/tmp/vellorand-smoke-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  app.data_home = pattern;
  std::string data_env = "XDG_DATA_HOME=" + app.data_home.string();
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.push_back(*e);
  env.push_back(data_env.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addclose(&actions, fd);
  std::string exe = VELLORAND_APP;
  char* argv[] = {exe.data(), const_cast<char*>("--help"), const_cast<char*>("junk"), nullptr};
  ASSERT_EQ(posix_spawn(&app.pid, argv[0], &actions, nullptr, argv, env.data()), 0);
  posix_spawn_file_actions_destroy(&actions);

  int width = 0, height = 0;
  Window window = None;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((window = find_window(display, root, "Vellorand", width, height)) == None &&
         std::chrono::steady_clock::now() < deadline) {
    ASSERT_EQ(waitpid(app.pid, nullptr, WNOHANG), 0) << "the application ended before its window appeared";
    wait_for_x(display, 200);
  }
  ASSERT_NE(window, None) << "no window titled Vellorand appeared";
  EXPECT_EQ(width, 1400);
  EXPECT_EQ(height, 900);

  // Closed streams were reopened on /dev/null, and SIGPIPE is ignored, arguments notwithstanding.
  for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(fd_target(app.pid, fd), "/dev/null") << "fd " << fd;
  EXPECT_TRUE(sigpipe_ignored(app.pid));

  // The page is painted once the window shows more than one colour; its background stays the
  // configured near-black.
  std::map<unsigned long, int> histogram;
  while (std::chrono::steady_clock::now() < deadline) {
    histogram.clear();
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < height; y += 4)
      for (int x = 0; x < width; x += 4) ++histogram[XGetPixel(image, x, y) & 0xffffff];
    XDestroyImage(image);
    if (histogram.size() > 8) break;
    wait_for_x(display, 250);
  }
  EXPECT_GT(histogram.size(), 8u) << "the page never painted";
  auto dominant = std::max_element(histogram.begin(), histogram.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                  })->first;
  int r = int(dominant >> 16) & 0xff, g = int(dominant >> 8) & 0xff, b = int(dominant) & 0xff;
  EXPECT_NEAR(r, 0x0a, 3);
  EXPECT_NEAR(g, 0x0a, 3);
  EXPECT_NEAR(b, 0x0c, 3);
  XCloseDisplay(display);
}

}  // namespace
