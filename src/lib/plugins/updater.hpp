#pragma once
// The self-update plugin: "plugin:updater|check" and "plugin:updater|download_and_install".
#include "src/lib/app_handle.hpp"
#include "src/lib/plugins/plugin.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace vellorand::plugins {

struct UpdaterSettings {
  std::string endpoint;                          // the update address, template already filled in
  std::string public_key;                        // minisign public key (file text, or that text base64-encoded)
  std::string current_version;                   // "0.3.1"
  std::filesystem::path install_root;            // the installed tree the package replaces
  std::optional<std::filesystem::path> ca_file;  // extra trusted certificates: test hosts only
};

// The settings of the compiled-in configuration for this executable.
UpdaterSettings default_updater_settings(const AppPaths& paths);

// `app` must outlive the plugin. Work runs on a thread of its own; results arrive as events.
Plugin make_updater_plugin(AppHandle& app, UpdaterSettings settings);

}  // namespace vellorand::plugins
