// Path helpers for pages: base folders and POSIX path arithmetic.
#include "src/lib/ipc/json_read.hpp"
#include "src/lib/plugins/path_scope.hpp"
#include "src/lib/plugins/plugins.hpp"

#include <unistd.h>

#include <filesystem>

namespace vellorand::plugins {
using ipc::Args;
using ipc::Invocation;
using ipc::Json;
using ipc::Reply;

namespace {

// "a/./b/../c" → "a/c"; keeps leading ".." of relative paths; "" → ".".
std::string normalize(const std::string& path) {
  // Decides what happens to a ".." that has nothing left to remove: at the root it is dropped, so
  // "/../a" gives "/a", while a relative path keeps it.
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  std::size_t i = 0;
  // The bound is <= so that an empty path, or one ending in '/', still yields a last empty
  // component, which is dropped below; i then passes the end and the loop stops.
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string c = path.substr(i, j - i);
    // A ".." removes the component before it unless that is itself a kept "..": "../../a" holds on
    // to both, and "a/../../b" becomes "../b".
    if (c == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(c);
    } else if (!c.empty() && c != ".") {
      parts.push_back(c);
    }
    i = j + 1;
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t k = 0; k < parts.size(); ++k) out += (k ? "/" : "") + parts[k];
  if (out.empty()) out = ".";
  // A trailing slash in the input survives, so "a/b/" stays "a/b/"; the root already ends in one
  // and gets no second.
  if (path.size() > 1 && path.back() == '/' && out != "/") out += '/';
  return out;
}

// Empty pieces are skipped and the rest glued with '/'. A piece that starts with '/' does not
// restart the path: "a" and "/b" give "a//b", which normalize turns into "a/b".
std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    out += out.empty() ? p : "/" + p;
  }
  return normalize(out.empty() ? "." : out);
}

// Stops at one character so that "/" stays the root instead of becoming empty.
std::string trim_trailing_slashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Trailing slashes are cut first, so "a/b/" gives "b"; the root has no last name and gives "".
std::string basename(const std::string& path) {
  std::string p = trim_trailing_slashes(path);
  if (p == "/") return "";
  auto slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string dirname(const std::string& path) {
  std::string p = trim_trailing_slashes(path);
  if (p.empty()) return ".";
  auto slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  // Repeated slashes before the last name go too: for "a//b" the cut leaves "a/", which is then
  // trimmed to "a".
  return trim_trailing_slashes(p.substr(0, slash));
}

// ".json" for "a/b.json"; "" for "a/.hidden" and "a/b".
std::string extname(const std::string& path) {
  std::string base = basename(path);
  // Only the last dot counts, so "a.tar.gz" gives ".gz".
  auto dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return "";
  return base.substr(dot);
}

// Shared body of the commands that take one "path" argument and answer with text; an argument
// error is answered before `fn` runs.
Result<Reply> string_answer(const Invocation& call, std::string (*fn)(const std::string&)) {
  Args args(call);
  auto path = args.string("path");
  if (!path) return path.error();
  return Reply::value(fn(*path));
}

}  // namespace

Plugin make_path_plugin(AppHandle& app) {
  Plugin plugin;
  plugin.name = "path";
  plugin.commands["resolve_directory"] = [&app](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto directory = args.string("directory");
    if (!directory) return directory.error();
    auto sub = args.optional_string("path");
    if (!sub) return sub.error();
    auto base = base_directory(app.paths(), *directory);
    // A known name can still have an empty folder; without this test the answer would be just the
    // page's own relative path.
    if (!base || base->empty()) return Error{"unknown base directory: " + *directory};
    std::string out = base->string();
    if (*sub && !(*sub)->empty()) out = join({out, **sub});
    return Reply::value(normalize(out));
  };
  plugin.commands["resolve"] = [](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto paths = args.strings("paths");
    if (!paths) return paths.error();
    std::string out;
    // Works from left to right, and an absolute piece discards what came before it: "/a", "b",
    // "/c", "d" end as "/c/d". In join the same pieces would give "/a/b/c/d".
    for (const auto& p : *paths) {
      if (p.empty()) continue;
      out = p[0] == '/' || out.empty() ? p : out + "/" + p;
    }
    // A result that is still relative hangs below the process's working directory, and no usable
    // piece at all means that directory itself.
    if (out.empty() || out[0] != '/') {
      std::error_code ec;
      std::string cwd = std::filesystem::current_path(ec).string();
      out = out.empty() ? cwd : cwd + "/" + out;
    }
    return Reply::value(trim_trailing_slashes(normalize(out)));
  };
  plugin.commands["normalize"] = [](const Invocation& call) { return string_answer(call, normalize); };
  plugin.commands["join"] = [](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto paths = args.strings("paths");
    if (!paths) return paths.error();
    return Reply::value(join(*paths));
  };
  plugin.commands["dirname"] = [](const Invocation& call) { return string_answer(call, dirname); };
  plugin.commands["extname"] = [](const Invocation& call) { return string_answer(call, extname); };
  plugin.commands["basename"] = [](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto path = args.string("path");
    if (!path) return path.error();
    auto ext = args.optional_string("ext");
    if (!ext) return ext.error();
    std::string base = basename(*path);
    // The suffix is cut only when something is left in front of it: "b.json" without ".json" is
    // "b", but a file named just ".json" keeps its name.
    if (*ext && !(*ext)->empty() && base.size() > (*ext)->size() &&
        base.compare(base.size() - (*ext)->size(), (*ext)->size(), **ext) == 0)
      base.resize(base.size() - (*ext)->size());
    return Reply::value(base);
  };
  plugin.commands["is_absolute"] = [](const Invocation& call) -> Result<Reply> {
    Args args(call);
    auto path = args.string("path");
    if (!path) return path.error();
    return Reply::value(!path->empty() && (*path)[0] == '/');
  };
  return plugin;
}

}  // namespace vellorand::plugins
