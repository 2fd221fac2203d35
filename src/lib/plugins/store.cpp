// Key-value store files under the application-data folder, saved on request and when the app ends.
#include "src/lib/ipc/json_depth.hpp"
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/plugins.hpp"
#include "src/lib/texts.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace vellorand::plugins {
using ipc::Args;
namespace fs = std::filesystem;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

namespace {

// One open store. `data` is the live copy that commands change; `defaults` stays as given on load,
// so a reset or reload can fall back to it.
struct Store {
  fs::path path;
  Json defaults = Json::object();
  Json data = Json::object();
};

Result<Json> read_store_file(const fs::path& path, const Json& defaults) {
  Json data = defaults;
  std::error_code ec;
  if (!fs::exists(path, ec)) return data;  // a store that was never saved starts from its defaults
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"failed to load store " + path.string() + ": " + std::strerror(errno)};
  std::stringstream text;
  text << in.rdbuf();
  // The limit is checked on the raw text, so text nested too deeply is refused before a Json value
  // is built from it.
  if (!ipc::json_depth_within(text.str()))
    return Error{"failed to load store " + path.string() + ": " + texts::nested_too_deeply(ipc::kMaxJsonDepth)};
  // With exceptions off, malformed text, an empty file included, comes back as a discarded value;
  // the object test then refuses valid JSON such as an array.
  Json stored = Json::parse(text.str(), nullptr, false);
  if (stored.is_discarded() || !stored.is_object())
    return Error{"failed to load store " + path.string() + ": the file is not a JSON object"};
  // Only top-level keys merge: defaults {"a":1,"b":2} with a stored {"b":5} give {"a":1,"b":5},
  // and a nested object in the file replaces the default one whole.
  for (auto& [key, value] : stored.items()) data[key] = value;
  return data;
}

// Written beside the file and renamed over it, so a failed save never leaves half a file.
Result<void> write_store_file(const Store& store) {
  auto fail = [&store](const std::string& cause) {
    return Error{"failed to save store " + store.path.string() + " with error " + cause};
  };
  std::error_code ec;
  fs::create_directories(store.path.parent_path(), ec);
  if (ec) return fail(ec.message());
  // The suffix is appended to the full name, settings.json becoming settings.json.tmp, so both
  // files share a folder and the rename need not cross file systems.
  fs::path tmp = store.path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::strerror(errno));
    out << store.data.dump(2);
    // Flushing brings buffered write errors into the stream state, so a full disk is caught here
    // and the old file stays in place.
    out.flush();
    if (!out) {
      fs::remove(tmp, ec);
      return fail("write failed");
    }
  }
  fs::rename(tmp, store.path, ec);
  if (ec) {
    // A second error code keeps the removal from overwriting the rename's cause in `ec`, which the
    // message still needs.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return fail(ec.message());
  }
  return {};
}

// Open stores by the rid handed to the page. Nothing here removes an entry, so a rid stays valid
// for the life of the state.
struct StoreState {
  explicit StoreState(AppHandle& a) : app(a) {}
  AppHandle& app;
  std::map<std::int64_t, Store> stores;
  std::int64_t next_rid = 1;

  // Store paths are relative to the application-data folder and stay inside it.
  Result<fs::path> resolve(const Args& args) const {
    auto path = args.string("path");
    if (!path) return path.error();
    fs::path rel(*path);
    bool ok = !path->empty() && rel.is_relative();
    // Any ".." part is refused, even in a/../b.json, which would end up inside the folder.
    // Normalising then gives ./b.json and b.json one path, so `find` treats them as one store.
    for (const auto& part : rel) ok = ok && part != "..";
    if (!ok) return Error{"invalid store path: " + *path};
    return (app.paths().app_data / rel).lexically_normal();
  }

  std::int64_t find(const fs::path& path) const {
    for (const auto& [rid, s] : stores)
      if (s.path == path) return rid;
    // Rids start at 1, which leaves 0 free to mean not open.
    return 0;
  }

  Result<Store*> store(const Args& args) {
    auto rid = args.u32("rid");
    if (!rid) return rid.error();
    auto it = stores.find(*rid);
    if (it == stores.end()) return Error{"store resource " + std::to_string(*rid) + " is not open"};
    return &it->second;
  }

  Result<Reply> load(const Invocation& call) {
    Args args(call);
    auto path = resolve(args);
    if (!path) return path.error();
    // A path already open keeps its rid and its data; the options of this call, new defaults
    // included, are not looked at.
    if (auto rid = find(*path)) return Reply::value(rid);
    auto options = args.object("options");
    if (!options) return options.error();
    Store s;
    s.path = *path;
    if (const Json* defaults = options->find("defaults")) {
      if (!defaults->is_object()) return options->invalid("defaults", "expected a map");
      s.defaults = *defaults;
    }
    auto data = read_store_file(s.path, s.defaults);
    if (!data) return data.error();
    s.data = std::move(data.value());
    // A rid is used up only once the file has been read, so a failed load leaves no entry behind.
    std::int64_t rid = next_rid++;
    stores.emplace(rid, std::move(s));
    return Reply::value(rid);
  }

  void save_all() {
    for (const auto& [rid, s] : stores) {
      // One failed save is reported and the loop goes on, so the other stores still get written.
      if (auto saved = write_store_file(s); !saved) {
        std::fprintf(stderr, "%s\n", saved.error().text.c_str());
        std::fflush(stderr);
      }
    }
  }
};

using StoreCommand = std::function<Result<Reply>(Store&, const Args&)>;

Result<std::string> key_arg(const Args& args) { return args.string("key"); }

}  // namespace

Plugin make_store_plugin(AppHandle& app) {
  auto state = std::make_shared<StoreState>(app);
  Plugin plugin;
  plugin.name = "store";
  plugin.commands["load"] = [state](const Invocation& call) { return state->load(call); };
  plugin.commands["get_store"] = [state](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto path = state->resolve(args);
    if (!path) return path.error();
    auto rid = state->find(*path);
    return Reply::value(rid ? Json(rid) : Json(nullptr));
  };
  // Wraps a command with the rid lookup, so its body runs only on an open store and edits the
  // map's own entry through the reference.
  auto on_store = [state](StoreCommand command) {
    return [state, command](const Invocation& call) -> Result<Reply> {
      Args args(call);
      auto store = state->store(args);
      if (!store) return store.error();
      return command(**store, args);
    };
  };
  plugin.commands["set"] = on_store([](Store& s, const Args& args) -> Result<Reply> {
    auto key = key_arg(args);
    if (!key) return key.error();
    auto value = args.value("value");
    if (!value) return value.error();
    // The store's own object is one level more; the file stays as deep as any value a page can send.
    if (!ipc::json_value_depth_within(value.value(), ipc::kMaxJsonDepth - 1))
      return args.invalid("value", texts::nested_too_deeply(ipc::kMaxJsonDepth - 1));
    s.data[*key] = std::move(value.value());
    return Reply::value(nullptr);
  });
  plugin.commands["get"] = on_store([](Store& s, const Args& args) -> Result<Reply> {
    auto key = key_arg(args);
    if (!key) return key.error();
    auto it = s.data.find(*key);
    // The flag tells a stored null, [null, true], from a missing key, [null, false].
    return Reply::value(it == s.data.end() ? Json::array({nullptr, false}) : Json::array({*it, true}));
  });
  plugin.commands["has"] = on_store([](Store& s, const Args& args) -> Result<Reply> {
    auto key = key_arg(args);
    if (!key) return key.error();
    return Reply::value(s.data.contains(*key));
  });
  // Deleting a default key lasts only until the file is read again: with defaults {"a":1}, delete
  // and save write {}, and reload merges a back as 1.
  plugin.commands["delete"] = on_store([](Store& s, const Args& args) -> Result<Reply> {
    auto key = key_arg(args);
    if (!key) return key.error();
    return Reply::value(s.data.erase(*key) > 0);
  });
  plugin.commands["clear"] = on_store([](Store& s, const Args&) -> Result<Reply> {
    s.data = Json::object();
    return Reply::value(nullptr);
  });
  plugin.commands["reset"] = on_store([](Store& s, const Args&) -> Result<Reply> {
    s.data = s.defaults;
    return Reply::value(nullptr);
  });
  plugin.commands["keys"] = on_store([](Store& s, const Args&) -> Result<Reply> {
    Json out = Json::array();
    for (auto& [k, v] : s.data.items()) out.push_back(k);
    return Reply::value(std::move(out));
  });
  plugin.commands["values"] = on_store([](Store& s, const Args&) -> Result<Reply> {
    Json out = Json::array();
    for (auto& [k, v] : s.data.items()) out.push_back(v);
    return Reply::value(std::move(out));
  });
  plugin.commands["entries"] = on_store([](Store& s, const Args&) -> Result<Reply> {
    Json out = Json::array();
    for (auto& [k, v] : s.data.items()) out.push_back(Json::array({k, v}));
    return Reply::value(std::move(out));
  });
  plugin.commands["length"] =
      on_store([](Store& s, const Args&) -> Result<Reply> { return Reply::value(s.data.size()); });
  plugin.commands["reload"] = on_store([](Store& s, const Args&) -> Result<Reply> {
    // Unsaved changes are dropped on success; on failure `data` stays as it was.
    auto data = read_store_file(s.path, s.defaults);
    if (!data) return data.error();
    s.data = std::move(data.value());
    return Reply::value(nullptr);
  });
  plugin.commands["save"] = on_store([](Store& s, const Args&) -> Result<Reply> {
    auto saved = write_store_file(s);
    if (!saved) return saved.error();
    return Reply::value(nullptr);
  });
  plugin.on_exit = [state] { state->save_all(); };
  return plugin;
}

}  // namespace vellorand::plugins
