#include "src/lib/export/file_ops.hpp"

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
  if (ec) return err(ec.message());
  return {};
}

std::string path_text(const fs::path& path) {
  const std::string& raw = path.native();
  std::string out;
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    unsigned char c = static_cast<unsigned char>(raw[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= raw.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(raw[i + k]) >> 6) == 0x2;
    if (ok && len == 2 && c < 0xC2) ok = false;
    if (ok) {
      out.append(raw, i, len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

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
  return p.size() > f.size() + 1 && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/';
}

}  // namespace vellorand::exports
