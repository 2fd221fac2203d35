#pragma once
// Reading a plugin command's JSON arguments, with the same refusal texts as the app's own commands.
#include "src/lib/ipc/invocation.hpp"
#include "src/lib/result.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vellorand::plugins {

class Args {
 public:
  explicit Args(const ipc::Invocation& call);

  Result<std::string> string(const std::string& key) const;
  Result<std::optional<std::string>> optional_string(const std::string& key) const;
  Result<std::int64_t> integer(const std::string& key) const;
  Result<std::optional<std::int64_t>> optional_integer(const std::string& key) const;
  Result<bool> flag(const std::string& key, bool fallback) const;          // absent or null gives `fallback`
  Result<std::vector<std::string>> strings(const std::string& key) const;  // absent gives empty
  Result<ipc::Json> value(const std::string& key) const;                   // any JSON, required
  const ipc::Json* find(const std::string& key) const;                     // nullptr when absent or null
  // The nested object `key` (absent or null gives an empty object); used for "options".
  Result<Args> object(const std::string& key) const;

  Error invalid(const std::string& key, const std::string& cause) const;
  const std::string& command() const { return command_; }

 private:
  Args(ipc::Json args, std::string command, bool bytes)
      : args_(std::move(args)), command_(std::move(command)), bytes_(bytes) {}
  Result<const ipc::Json*> required(const std::string& key) const;

  ipc::Json args_;
  std::string command_;  // "read_file" for "plugin:fs|read_file"
  bool bytes_ = false;
};

// Raw bytes of a call: its bytes payload, or else the JSON string under `key`.
Result<std::string> payload_bytes(const ipc::Invocation& call, const Args& args, const std::string& key);

}  // namespace vellorand::plugins
