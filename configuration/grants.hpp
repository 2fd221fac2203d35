#pragma once
// Which plugin commands each window may call, and the scopes those commands apply.
#include "src/lib/result.hpp"

#include <string>
#include <vector>

namespace vellorand::config {

// Arguments a program entry accepts: any, or one of several forms.
// Patterns are those of arg_pattern.hpp; "${NAME}" in one stands for the text of a ProgramPlaces field.
struct ArgForm {
  std::vector<std::string> positional;  // patterns, each matching one whole argument, in order
  std::vector<std::string> options;     // every argument after the positional ones must match one of these
};

struct ProgramEntry {
  std::string name;  // what a page asks for
  std::string cmd;   // the program run from the search path (empty for a sidecar)
  bool sidecar = false;
  bool any_args = false;
  std::vector<ArgForm> arg_forms;  // used when !any_args
};

// "Command <key> not allowed by ACL" unless a grant lets `window_label` call `command_key`.
Result<void> check_command(const std::string& window_label, const std::string& command_key);

// Glob over window labels: `*` matches any run of characters (none included).
bool label_glob_match(const std::string& pattern, const std::string& label);

// Locations of this installation that program arguments must name exactly ("${RENDER_WORKER}", …);
// a form that names an unknown (empty) one matches nothing.
struct ProgramPlaces {
  std::string render_worker;  // RENDER_WORKER: the render worker script
  std::string render_bundle;  // RENDER_BUNDLE: the application's copy of the render bundle
  std::string shell_zip;      // SHELL_ZIP: the headless browser archive
  std::string shell_cache;    // SHELL_CACHE: the browser cache folder
};

// Programs the shell's execute and spawn may start.
const std::vector<ProgramEntry>& shell_programs();
const ProgramEntry* find_shell_program(const std::string& name);
bool program_args_allowed(const ProgramEntry& entry, const std::vector<std::string>& args,
                          const ProgramPlaces& places = {});

// The command the developer render path runs through `pnpm exec` (a setting of the build).
const std::string& dev_renderer_cli();

// Address patterns the shell's open accepts ("https://<host>/**").
const std::vector<std::string>& shell_open_scope();

// Path patterns of the fs family ("$APPDATA/**", "$HOME/**", …), variables unresolved.
const std::vector<std::string>& fs_scope();

// Every granted command key, in table order.
const std::vector<std::string>& granted_commands();

}  // namespace vellorand::config
