#pragma once
// Temporary folders, child processes and probes shared by the recorder's tests.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vellorand::screen_record::testing {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vellorand-rec-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename().string());
    return out;
  }
  // An executable shell script named `name` in this folder.
  std::filesystem::path script(const std::string& name, const std::string& body) const {
    auto p = path_ / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
  }

 private:
  std::filesystem::path path_;
};

// Standard output of a shell command written by the test itself.
inline std::string shell_output(const std::string& command) {
  std::string out;
  if (FILE* f = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
    pclose(f);
  }
  return out;
}

struct Rgb {
  int r, g, b;
};

// Each decoded frame of a recording shrunk to one averaged pixel.
inline std::vector<Rgb> frame_colours(const std::string& path) {
  const std::string raw =
      shell_output("ffmpeg -v error -i '" + path + "' -vf scale=1:1:flags=area -f rawvideo -pix_fmt rgb24 -");
  std::vector<Rgb> out;
  for (size_t at = 0; at + 3 <= raw.size(); at += 3)
    out.push_back({static_cast<unsigned char>(raw[at]), static_cast<unsigned char>(raw[at + 1]),
                   static_cast<unsigned char>(raw[at + 2])});
  return out;
}

// True when this process has no child left, running or unreaped.
inline bool no_children_left() {
  int status;
  return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

}  // namespace vellorand::screen_record::testing
