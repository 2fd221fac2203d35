#pragma once
// Helpers shared by the core tests: temporary folders, files, and running a program.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vellorand::testing_support {

// A fresh folder under the system temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void write_file(const std::filesystem::path& path, const std::string& bytes);
std::string read_file(const std::filesystem::path& path);

struct ProgramResult {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string out, err;
};
// Runs `argv` to completion with no input.
ProgramResult run_program(const std::vector<std::string>& argv);

}  // namespace vellorand::testing_support
