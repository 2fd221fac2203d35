/*
 * Copies folder trees and compares paths for the export commands. Both comparisons first pass
 * their arguments through the same resolution and drop trailing slashes, so they work on text that
 * is already absolute and normalised.
 */
#include "src/lib/export/file_ops.hpp"

#include "src/lib/utf8.hpp"

#include <system_error>

namespace vellorand::exports {
namespace fs = std::filesystem;

Result<void> copy_tree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return err(ec.message());
  fs::directory_iterator it(from, ec);
  if (ec) return err(ec.message());
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return err(ec.message());
    const fs::path target = to / it->path().filename();
    bool is_dir = it->is_directory(ec) && !it->is_symlink(ec);
    if (ec) return err(ec.message());
    if (is_dir) {
      auto copied = copy_tree(it->path(), target);
      if (!copied) return copied;
    } else {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
      if (ec) return err(ec.message());
    }
  }
  // A failed increment turns the iterator into the end iterator, which leaves the loop before its
  // own check; without this line a partly listed folder would count as copied.
  if (ec) return err(ec.message());
  return {};
}

std::string path_text(const fs::path& path) { return lossy_utf8(path.native()); }

namespace {
fs::path resolved(const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) return fs::absolute(p).lexically_normal();
  return r.lexically_normal();
}
std::string without_trailing_slash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}
}  // namespace

bool same_path(const fs::path& a, const fs::path& b) {
  return without_trailing_slash(resolved(a).string()) == without_trailing_slash(resolved(b).string());
}

bool is_inside(const fs::path& path, const fs::path& folder) {
  std::string p = without_trailing_slash(resolved(path).string());
  std::string f = without_trailing_slash(resolved(folder).string());
  if (f == "/") return p != "/";
  // The separator check keeps siblings out: "/a/projects" begins with "/a/pro", but its character
  // at index 6 is 'j', not '/'.
  return p.size() > f.size() + 1 && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/';
}

}  // namespace vellorand::exports
