// The desktop application. It takes no options and reads none of its arguments.
#include "src/host/desktop/run.hpp"
#include "src/lib/startup/process_setup.hpp"

int main() {
  vellorand::startup::prepare_process();
  return vellorand::host::run(vellorand::host::build_linked_context);
}
