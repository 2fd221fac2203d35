// The desktop application built for tests: the same start-up, with WebDriver automation allowed so
// WebKitWebDriver can drive its windows. Never shipped.
#include "src/host/desktop/run.hpp"
#include "src/lib/startup/process_setup.hpp"

int main() {
  vellorand::startup::prepare_process();
  return vellorand::host::run(vellorand::host::build_linked_context, {.allow_automation = true});
}
