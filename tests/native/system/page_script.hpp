#pragma once
// Driving a page of the desktop app from a system test: wait for its document, run script in it.
#include <webkit2/webkit2.h>

#include <string>

namespace vellorand::host {

struct PageRun {
  WebKitWebView* view = nullptr;
  std::string result;
  bool done = false;
};

// Runs an async function body in the page and waits on the main loop for its string result.
std::string run_in_page(PageRun& run, const std::string& body);

// Iterates the main loop until the view has loaded its document; false after 30 s.
bool wait_for_load(WebKitWebView* view);

}  // namespace vellorand::host
