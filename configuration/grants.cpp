/*
 * Decides what a page may ask of the application: which commands its window may call, which
 * programs it may start and with which arguments, and which addresses and file patterns are listed
 * as open to it. The tables are function-local statics, so each is built on first use and one may
 * safely draw on another. A command is checked by its key and window label. A program is first
 * looked up by name, and its arguments are then tested against the entry's forms once the places
 * of this installation are filled in.
 */
#include "configuration/grants.hpp"

#include "configuration/arg_pattern.hpp"

#include <optional>

#include <set>

namespace vellorand::config {
namespace {

// Every granted command is granted to the same four windows, for pages the app serves itself.
const std::vector<std::string> kWindowPatterns = {"main", "record-controls", "record-region-overlay",
                                                  "region-selector-*"};

// The family name becomes part of the key, which keeps equal command names apart: "open" occurs
// under dialog, fs and shell, and each is granted separately.
struct Family {
  const char* name;
  std::vector<const char*> commands;
};

const std::vector<Family>& families() {
  static const std::vector<Family> table = {
      {"app",
       {"version", "name", "identifier", "bundle_type", "register_listener", "remove_listener",
        "supports_multiple_windows", "host_version"}},
      {"event", {"listen", "unlisten", "emit", "emit_to"}},
      {"window",
       {"get_all_windows",
        "scale_factor",
        "inner_position",
        "outer_position",
        "inner_size",
        "outer_size",
        "is_fullscreen",
        "is_minimized",
        "is_maximized",
        "is_focused",
        "is_decorated",
        "is_resizable",
        "is_maximizable",
        "is_minimizable",
        "is_closable",
        "is_visible",
        "is_enabled",
        "is_always_on_top",
        "title",
        "current_monitor",
        "primary_monitor",
        "monitor_from_point",
        "available_monitors",
        "cursor_position",
        "theme",
        "activity_name",
        "scene_identifier",
        "internal_toggle_maximize",
        "close",
        "create",
        "destroy",
        "hide",
        "show",
        "set_focus",
        "set_always_on_top",
        "set_content_protected",
        "set_ignore_cursor_events",
        "set_painted_area",
        "start_dragging"}},
      {"webview",
       {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools", "create_webview_window",
        "set_webview_focus"}},
      {"path", {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename", "is_absolute"}},
      {"image", {"new", "from_bytes", "from_path", "rgba", "size"}},
      {"resources", {"close"}},
      {"menu",
       {"new",
        "append",
        "prepend",
        "insert",
        "remove",
        "remove_at",
        "items",
        "get",
        "popup",
        "create_default",
        "set_as_app_menu",
        "set_as_window_menu",
        "text",
        "set_text",
        "is_enabled",
        "set_enabled",
        "set_accelerator",
        "set_as_windows_menu_for_nsapp",
        "set_as_help_menu_for_nsapp",
        "is_checked",
        "set_checked",
        "set_icon"}},
      {"tray",
       {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title", "set_visible",
        "set_temp_dir_path", "set_icon_as_template", "set_icon_with_as_template", "set_show_menu_on_left_click"}},
      {"dialog", {"message", "confirm", "open", "save"}},
      {"fs",
       {"copy_file",
        "create",
        "exists",
        "fstat",
        "ftruncate",
        "lstat",
        "mkdir",
        "open",
        "read",
        "read_dir",
        "read_file",
        "read_text_file",
        "read_text_file_lines",
        "read_text_file_lines_next",
        "remove",
        "rename",
        "seek",
        "size",
        "stat",
        "truncate",
        "unwatch",
        "watch",
        "write",
        "write_file",
        "write_text_file"}},
      {"process", {"exit", "restart"}},
      {"shell", {"execute", "spawn", "kill", "stdin_write", "open"}},
      {"store",
       {"load", "get_store", "set", "get", "has", "delete", "clear", "reset", "keys", "values", "entries", "length",
        "reload", "save"}},
      {"updater", {"check", "download", "install", "download_and_install"}},
  };
  return table;
}

// A sorted copy of granted_commands() for lookup, so the two cannot disagree.
const std::set<std::string>& granted_set() {
  static const std::set<std::string> keys(granted_commands().begin(), granted_commands().end());
  return keys;
}

}  // namespace

// Keys have the form "plugin:window|close" and keep the order of the table. A caller must build
// its key in exactly this form, as the lookup compares whole strings.
const std::vector<std::string>& granted_commands() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const auto& f : families())
      for (const char* c : f.commands) out.push_back(std::string("plugin:") + f.name + "|" + c);
    return out;
  }();
  return keys;
}

// The whole label must match, and `*` may stand for nothing: "region-selector-*" accepts
// "region-selector-2" and also "region-selector-", but not "my-region-selector-2".
bool label_glob_match(const std::string& pattern, const std::string& label) {
  // Iterative wildcard match with backtracking to the last `*`.
  std::size_t p = 0, s = 0, star = std::string::npos, mark = 0;
  while (s < label.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // Tries the empty match for `*` first and notes where to return if the rest fails.
      star = p++;
      mark = s;
    } else if (p < pattern.size() && pattern[p] == label[s]) {
      ++p;
      ++s;
    } else if (star != std::string::npos) {
      // Lets the last `*` take one more character and tries the rest again. For "a*bc" on "abbc",
      // the first b matches but c then meets the second b, so `*` takes the first b and "bc"
      // matches the remainder.
      p = star + 1;
      s = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Both the command and the window must pass. An unknown command and a window without access get
// the same error, so the message does not tell which test failed.
Result<void> check_command(const std::string& window_label, const std::string& command_key) {
  Error refused{"Command " + command_key + " not allowed by ACL"};
  if (!granted_set().count(command_key)) return refused;
  for (const auto& pattern : kWindowPatterns)
    if (label_glob_match(pattern, window_label)) return {};
  return refused;
}

// In each ArgForm the first list holds arguments required in that order, and the second holds
// options that may follow. Patterns must match a whole argument, so "/.+" demands an absolute path
// with something after the slash. The composition name in the render form may not start with "-",
// and neither may the output argument, so neither can pass as an option. The "${…}" names are
// filled in by with_places when arguments are checked.
const std::vector<ProgramEntry>& shell_programs() {
  // The developer render path may run exactly its browser lookup and its render command through pnpm;
  // anything else (`pnpm dlx`, `exec node -e …`) would run code a page chose.
  static const std::vector<ProgramEntry> programs = {
      {"render-pnpm",
       "pnpm",
       false,
       false,
       {
           ArgForm{{"exec", "node", "scripts/ensure-chrome-shell", "/.+"}, {}},
           ArgForm{
               {"exec", VELLORAND_DEV_RENDERER_CLI, "render", "[A-Za-z0-9_][A-Za-z0-9_./-]*", "Vellorand", "[^-].*"},
               {"--props=.+", "--codec=[a-z0-9]+", "--scale=[0-9.]+", "--concurrency=[0-9]+",
                "--hardware-acceleration=if-possible", "--gl=angle", "--x264-preset=fast", "--image-format=jpeg",
                "--jpeg-quality=[0-9]+", "--browser-executable=/.+", "--muted", "--crf=[0-9]+",
                "--every-nth-frame=[0-9]+"}},
       }},
      // The sidecar runs only the render worker of this installation over its own bundle copy;
      // `node -e …` or another script would read any file, past every scope.
      {"binaries/node",
       "",
       true,
       false,
       {
           ArgForm{{"${RENDER_WORKER}", "--serve-url=${RENDER_BUNDLE}", "--props=/.+", "--output=/.+",
                    "--codec=[a-z0-9]+", "--scale=[0-9.]+", "--concurrency=[0-9]+", "--gl=angle",
                    "--shell-zip=${SHELL_ZIP}", "--shell-cache=${SHELL_CACHE}"},
                   {"--muted", "--crf=[0-9]+", "--every-nth-frame=[0-9]+"}},
           // card stills: pictures of single frames written into the cache folder
           ArgForm{{"${RENDER_WORKER}", "--serve-url=${RENDER_BUNDLE}", "--stills=/.+", "--gl=angle",
                    "--shell-zip=${SHELL_ZIP}", "--shell-cache=${SHELL_CACHE}"},
                   {}},
       }},
  };
  return programs;
}

// The name must match exactly; null means that the program may not be started. This holds for
// "binaries/ffmpeg" too: it is a configured sidecar but has no entry here. The pointer stays valid
// for the life of the process.
const ProgramEntry* find_shell_program(const std::string& name) {
  for (const auto& p : shell_programs())
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

// The pattern with every "${NAME}" replaced by the place it names; nothing when that place is unknown.
std::optional<std::string> with_places(const std::string& pattern, const ProgramPlaces& places) {
  const std::pair<const char*, const std::string*> names[] = {
      {"${RENDER_WORKER}", &places.render_worker},
      {"${RENDER_BUNDLE}", &places.render_bundle},
      {"${SHELL_ZIP}", &places.shell_zip},
      {"${SHELL_CACHE}", &places.shell_cache},
  };
  std::string out = pattern;
  for (const auto& [name, value] : names) {
    auto at = out.find(name);
    // A pattern is refused only for a place it names, so an unknown shell archive does not affect
    // the forms of the pnpm entry.
    if (at == std::string::npos) continue;
    // Filling in an empty place would leave "--shell-zip=" as a valid pattern and so accept an
    // argument without a path.
    if (value->empty()) return std::nullopt;
    // The path is escaped so that it matches only itself: "/opt/worker.mjs" becomes
    // "/opt/worker\.mjs", as a bare `.` would also accept "/opt/workerXmjs".
    out.replace(at, std::string_view(name).size(), literal_arg_pattern(*value));
  }
  return out;
}

}  // namespace

// One form must accept the complete list; forms are not combined. After the required arguments,
// each remaining one must match some option of the same form, in any order, and may be repeated or
// left out. The stills form has six required arguments and no options, so adding "--muted" as a
// seventh makes it fail. An entry without forms refuses everything unless any_args is set.
bool program_args_allowed(const ProgramEntry& entry, const std::vector<std::string>& args,
                          const ProgramPlaces& places) {
  if (entry.any_args) return true;
  auto whole = [&places](const std::string& pattern, const std::string& arg) {
    auto resolved = with_places(pattern, places);
    // A pattern whose place is unknown counts as no match; the test also guards the dereference.
    return resolved && arg_pattern_match(*resolved, arg);
  };
  for (const auto& form : entry.arg_forms) {
    // Keeps args[i] in range in the loop over the required arguments.
    if (args.size() < form.positional.size()) continue;
    bool ok = true;
    for (std::size_t i = 0; ok && i < form.positional.size(); ++i) ok = whole(form.positional[i], args[i]);
    for (std::size_t i = form.positional.size(); ok && i < args.size(); ++i) {
      bool any = false;
      for (const auto& option : form.options) any = any || whole(option, args[i]);
      ok = any;
    }
    if (ok) return true;
  }
  return false;
}

// The same build constant stands after "exec" in the render form of "render-pnpm", so the command
// line and its check follow one setting.
const std::string& dev_renderer_cli() {
  static const std::string cli = VELLORAND_DEV_RENDERER_CLI;
  return cli;
}

const std::vector<std::string>& shell_open_scope() {
  static const std::vector<std::string> urls = {std::string("https://") + VELLORAND_LOTTIE_SITE_HOST + "/**"};
  return urls;
}

// The `$` names are returned as plain text and must be resolved before a path is compared. The
// three patterns of asset_protocol_scope in app_config.cpp also appear here, so a moved project or
// card-still folder has to be changed in both lists.
const std::vector<std::string>& fs_scope() {
  static const std::vector<std::string> patterns = {
      "$APPDATA",
      "$APPDATA/**",
      "$APPDATA/projects",
      "$APPDATA/projects/**",
      "$APPLOCALDATA/projects",
      "$APPLOCALDATA/projects/**",
      "$APPCACHE/card-stills",
      "$APPCACHE/card-stills/**",
      "$HOME/**",
      "$DESKTOP/**",
      "$DOWNLOAD/**",
      "$TEMP/**",
  };
  return patterns;
}

}  // namespace vellorand::config
