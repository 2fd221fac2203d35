// Update check and installation. Both commands answer at once and report on the event
// "updater:<eventId>" from a thread of their own, so a slow server never holds the event loop:
//   check                 → {"event":"Checked","payload": update or null}
//   download_and_install  → "Started" {contentLength}, "Progress" {chunkLength}…, "Finished",
//                           "Installed"; any failure → {"event":"Error","payload": text}
#include "src/lib/plugins/updater.hpp"

#include "configuration/app_config.hpp"
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/updater_http.hpp"
#include "src/lib/plugins/updater_install.hpp"
#include "src/lib/plugins/updater_manifest.hpp"
#include "src/lib/plugins/updater_signature.hpp"

#include <gio/gio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vellorand::plugins {
namespace fs = std::filesystem;
using ipc::Args;
using ipc::Json;
using ipc::Reply;
using updater::Offer;

namespace {

class Updater {
 public:
  Updater(AppHandle& app, UpdaterSettings settings)
      : app_(app), settings_(std::move(settings)), cancel_(g_cancellable_new()) {}
  // Threads use `this`; they are stopped and joined before anything they use goes away.
  ~Updater() {
    join_all();
    g_object_unref(cancel_);
  }
  Updater(const Updater&) = delete;
  Updater& operator=(const Updater&) = delete;

  Result<Reply> check(const ipc::Invocation& call) {
    Args args(call);
    auto id = args.string("eventId");
    if (!id) return id.error();
    start([this, window = call.window, event = "updater:" + *id] {
      auto offered = fetch_offer();
      if (!offered) return report(window, event, "Error", offered.error().text);
      report(window, event, "Checked", *offered ? describe(**offered) : Json(nullptr));
    });
    return Reply::value(nullptr);
  }

  Result<Reply> download_and_install(const ipc::Invocation& call) {
    Args args(call);
    auto id = args.string("eventId");
    if (!id) return id.error();
    std::optional<Offer> offer;
    {
      std::lock_guard lock(mutex_);
      if (installing_) return err("an update is already being installed");
      if (!offer_) return err("no update has been offered; check for updates first");
      installing_ = true;
      offer = offer_;
    }
    start([this, window = call.window, event = "updater:" + *id, offer = *offer] {
      auto installed = install(offer, window, event);
      {
        std::lock_guard lock(mutex_);
        installing_ = false;
      }
      if (!installed) return report(window, event, "Error", installed.error().text);
      report(window, event, "Installed", nullptr);
    });
    return Reply::value(nullptr);
  }

  // Ends downloads in flight (the application is quitting) and waits for every thread.
  void join_all() {
    g_cancellable_cancel(cancel_);
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
  }

 private:
  void start(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    threads_.emplace_back([work = std::move(work)] {
      try {
        work();
      } catch (const std::exception&) {  // a bug must not end the application
      }
    });
  }

  void report(const std::string& window, const std::string& event, const char* kind, Json payload) {
    app_.emit_to(window, event, Json{{"event", kind}, {"payload", std::move(payload)}});
  }

  Json describe(const Offer& offer) const {
    return Json{{"version", offer.version},
                {"currentVersion", settings_.current_version},
                {"date", offer.date},
                {"body", offer.notes}};
  }

  updater::HttpOptions http() const { return {settings_.ca_file, 30, cancel_}; }

  // The update the server offers, or nothing (HTTP 204, or a version that is not newer).
  Result<std::optional<Offer>> fetch_offer() {
    auto answer = updater::http_get_text(settings_.endpoint, http());
    if (!answer) return answer.error();
    std::optional<Offer> offer;
    if (answer->status == 200) {
      auto parsed = updater::parse_manifest(answer->body);
      if (!parsed) return parsed.error();
      if (updater::newer_release(parsed->version, settings_.current_version)) offer = *parsed;
    } else if (answer->status != 204) {
      return err("the update server answered HTTP " + std::to_string(answer->status));
    }
    std::lock_guard lock(mutex_);
    offer_ = offer;
    return offer;
  }

  Result<void> install(const Offer& offer, const std::string& window, const std::string& event) {
    auto key = updater::parse_public_key(settings_.public_key);
    if (!key) return key.error();
    std::string folder = (fs::temp_directory_path() / "vellorand-update-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return err("no temporary folder for the update package");
    struct Remove {
      fs::path path;
      ~Remove() {
        std::error_code ec;
        fs::remove_all(path, ec);
      }
    } remove{folder};
    fs::path package = fs::path(folder) / "package.tar.gz";

    // Progress at most every 100 ms, so a large package does not flood the page.
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::uint64_t pending = 0;
    auto downloaded = updater::http_download(
        offer.url, package, http(),
        [&](std::uint64_t length) {
          report(window, event, "Started", Json{{"contentLength", length ? Json(length) : Json(nullptr)}});
        },
        [&](std::uint64_t n) {
          pending += n;
          if (Clock::now() - last < std::chrono::milliseconds(100)) return;
          report(window, event, "Progress", Json{{"chunkLength", pending}});
          pending = 0;
          last = Clock::now();
        });
    if (!downloaded) return downloaded.error();
    if (pending) report(window, event, "Progress", Json{{"chunkLength", pending}});
    report(window, event, "Finished", nullptr);

    // Nothing is unpacked, let alone replaced, before the signature holds and the version it vouches
    // for is the one offered: the manifest's own version is not signed, and an old package announced
    // as new would otherwise roll the installation back.
    auto verified = updater::verify_file(*key, package, offer.signature);
    if (!verified) return verified.error();
    auto proven = check_signed_version(updater::signed_version(*verified), offer.version);
    if (!proven) return proven.error();
    return updater::install_package(package, settings_.install_root);
  }

  Result<void> check_signed_version(const std::string& version, const std::string& offered) const {
    if (version.empty())
      return err(
          "the update package's signature does not name its version (a \"version:\" field in its trusted "
          "comment); it is not installed");
    if (version != offered)
      return err("the update package is signed as version " + version + ", not the offered " + offered +
                 "; it is not installed");
    if (!updater::newer_release(version, settings_.current_version))
      return err("the update package's version " + version + " is not a release newer than the running " +
                 settings_.current_version + "; it is not installed");
    return {};
  }

  AppHandle& app_;
  const UpdaterSettings settings_;
  std::mutex mutex_;
  std::optional<Offer> offer_;
  bool installing_ = false;
  GCancellable* cancel_;
  std::vector<std::thread> threads_;
};

}  // namespace

UpdaterSettings default_updater_settings(const AppPaths& paths) {
  const auto& config = config::app_config();
  const auto& settings = config.plugin_settings("updater");
  std::string endpoint;
  if (settings.contains("endpoints") && !settings["endpoints"].empty())
    endpoint = config::updater_endpoint(settings["endpoints"][0].get<std::string>(), config.version);
  return UpdaterSettings{endpoint, settings.value("pubkey", std::string()), config.version, paths.resource,
                         std::nullopt};
}

Plugin make_updater_plugin(AppHandle& app, UpdaterSettings settings) {
  auto updater = std::make_shared<Updater>(app, std::move(settings));  // shared by the command handlers
  Plugin plugin;
  plugin.name = "updater";
  plugin.commands["check"] = [updater](const ipc::Invocation& call) { return updater->check(call); };
  plugin.commands["download_and_install"] = [updater](const ipc::Invocation& call) {
    return updater->download_and_install(call);
  };
  plugin.on_exit = [updater] { updater->join_all(); };
  return plugin;
}

}  // namespace vellorand::plugins
