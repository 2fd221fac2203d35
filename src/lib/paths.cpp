/*
 * Turns environment variables, the password database and the user-dirs.dirs file into the folders
 * the application works with, each with a built-in fallback. resolve_app_paths does that reading
 * and fills an AppPaths; render_locations and resolve_path_variables then work from that struct
 * alone, so it has to be filled first. The code only names folders and creates none.
 */
#include "src/lib/paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace vellorand {
namespace {

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would turn
// the data folder into a relative path.
std::string env_or(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

fs::path home_folder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// One entry of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
fs::path user_dir(const fs::path& home, const std::string& key, const char* fallback) {
  fs::path config = env_or("XDG_CONFIG_HOME", (home / ".config").string());
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    // Including the "=" in the match skips commented lines and longer keys with the same
    // beginning. A missing file yields no lines, so the fallback is used.
    if (!line.starts_with(key + "=")) continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home /home/u, the entry "$HOME/Desktop" loses its quotes, then the five characters of
    // $HOME, and becomes /home/u/Desktop. A value that is neither under $HOME nor absolute is
    // passed over and the search goes on.
    if (value.starts_with("$HOME")) return home.string() + value.substr(5);
    if (value.starts_with("/")) return value;
  }
  return home / fallback;
}

// Returns the folder that contains "resources", not "resources" itself: for /opt/app/bin/host it
// tries /opt/app/bin, then /opt/app. If no level has one, the executable's own folder is the
// answer.
fs::path resource_folder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "resources", ec)) return dir;
    // The parent of "/" is "/" again and never empty, so without this break the climb would not
    // end.
    if (dir == dir.root_path()) break;
  }
  return exe.parent_path();
}

}  // namespace

AppPaths resolve_app_paths(const std::string& identifier, const std::optional<fs::path>& data_dir) {
  AppPaths paths;
  paths.home = home_folder();
  fs::path data_home = env_or("XDG_DATA_HOME", (paths.home / ".local/share").string());
  // Making a given folder absolute here ties it to the present working directory, so a later
  // change of directory does not move the data.
  paths.app_data = data_dir ? fs::absolute(*data_dir) : data_home / identifier;
  paths.app_local_data = paths.app_data;
  // Pictures that can be drawn again live apart from the user's data, where a cleaner may empty them.
  paths.app_cache = data_dir ? paths.app_data / "cache"
                             : fs::path(env_or("XDG_CACHE_HOME", (paths.home / ".cache").string())) / identifier;
  paths.temp = env_or("TMPDIR", "/tmp");
  paths.resource = resource_folder();
  paths.desktop = user_dir(paths.home, "XDG_DESKTOP_DIR", "Desktop");
  paths.download = user_dir(paths.home, "XDG_DOWNLOAD_DIR", "Downloads");
  return paths;
}

std::string resolve_path_variables(const std::string& pattern, const AppPaths& paths) {
  const std::pair<const char*, const fs::path*> variables[] = {{"$APPLOCALDATA", &paths.app_local_data},
                                                               {"$APPCACHE", &paths.app_cache},
                                                               {"$APPDATA", &paths.app_data},
                                                               {"$TEMP", &paths.temp},
                                                               {"$HOME", &paths.home},
                                                               {"$RESOURCE", &paths.resource},
                                                               {"$DESKTOP", &paths.desktop},
                                                               {"$DOWNLOAD", &paths.download}};
  for (const auto& [name, folder] : variables) {
    std::string_view n(name);
    // The name must be followed by "/" or the end, so "$TEMPLATE/a" is not taken for $TEMP, and
    // the order of the table does not matter. With $TEMP at /tmp, "$TEMP/a" becomes /tmp/a.
    if (pattern.starts_with(n) && (pattern.size() == n.size() || pattern[n.size()] == '/'))
      return folder->string() + pattern.substr(n.size());
  }
  return pattern;
}

RenderLocations render_locations(const AppPaths& paths) {
  RenderLocations r;
  const fs::path resources = paths.resource / "resources";
  r.source_bundle = resources / "render-bundle";
  r.worker = resources / "render" / "worker";
  r.shell_zip = resources / "render" / "chrome-shell" / "chrome-headless-shell-linux64.zip";
  r.render_dir = paths.app_local_data / "render";
  r.bundle_dir = r.render_dir / "bundle";
  // Installed with the archive, never unpacked at run time into a folder pages can write.
  r.shell_cache = resources / "render" / "chrome-shell";
  return r;
}

}  // namespace vellorand
