/*
 * Reads typed values out of a plugin call's JSON arguments and words each refusal with the key and
 * the short command name. Most getters fetch a pointer through required() or find(), check the
 * JSON type, then copy the value out. An Args holds its own JSON, so those pointers last only as
 * long as the Args they came from.
 */
#include "src/lib/plugins/args.hpp"

namespace vellorand::plugins {
namespace {

std::string short_name(const std::string& command) {
  auto bar = command.rfind('|');
  return bar == std::string::npos ? command : command.substr(bar + 1);
}

// type_name() says "number" for integers and fractions alike, so 1.5 where an integer is wanted
// reads "invalid type: number, expected an integer".
std::string mismatch(const ipc::Json& v, const char* expected) {
  return std::string("invalid type: ") + v.type_name() + ", expected " + expected;
}

}  // namespace

Args::Args(const ipc::Invocation& call) : args_(call.args()), command_(short_name(call.command)), bytes_(false) {}

Error Args::invalid(const std::string& key, const std::string& cause) const {
  return Error{"invalid args `" + key + "` for command `" + command_ + "`: " + cause};
}

// Null counts as missing here, and arguments that are not an object give the same error as an
// absent key.
Result<const ipc::Json*> Args::required(const std::string& key) const {
  if (args_.is_object()) {
    auto it = args_.find(key);
    if (it != args_.end() && !it->is_null()) return &*it;
  }
  return invalid(key, "command " + command_ + " missing required key " + key);
}

const ipc::Json* Args::find(const std::string& key) const {
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(key);
  return it == args_.end() || it->is_null() ? nullptr : &*it;
}

Result<std::string> Args::string(const std::string& key) const {
  auto v = required(key);
  if (!v) return v.error();
  // The type is checked first because get() throws on a mismatch, while callers expect an Error.
  if (!(*v)->is_string()) return invalid(key, mismatch(**v, "a string"));
  return (*v)->get<std::string>();
}

Result<std::optional<std::string>> Args::optional_string(const std::string& key) const {
  const ipc::Json* v = find(key);
  if (!v) return std::optional<std::string>();
  if (!v->is_string()) return invalid(key, mismatch(*v, "a string"));
  return std::optional<std::string>(v->get<std::string>());
}

Result<std::int64_t> Args::integer(const std::string& key) const {
  auto v = required(key);
  if (!v) return v.error();
  // Goes by how the number was parsed, not by its value: 3 is accepted, 3.0 is a float and
  // refused.
  if (!(*v)->is_number_integer()) return invalid(key, mismatch(**v, "an integer"));
  return (*v)->get<std::int64_t>();
}

// Only absent or null gives nothing; a value of the wrong type is still an error.
Result<std::optional<std::int64_t>> Args::optional_integer(const std::string& key) const {
  const ipc::Json* v = find(key);
  if (!v) return std::optional<std::int64_t>();
  if (!v->is_number_integer()) return invalid(key, mismatch(*v, "an integer"));
  return std::optional<std::int64_t>(v->get<std::int64_t>());
}

// The fallback does not cover a wrong type: the string "true" is refused rather than read as a
// boolean.
Result<bool> Args::flag(const std::string& key, bool fallback) const {
  const ipc::Json* v = find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) return invalid(key, mismatch(*v, "a boolean"));
  return v->get<bool>();
}

Result<std::vector<std::string>> Args::strings(const std::string& key) const {
  std::vector<std::string> out;
  const ipc::Json* v = find(key);
  if (!v) return out;
  if (!v->is_array()) return invalid(key, mismatch(*v, "a sequence of strings"));
  for (const auto& item : *v) {
    // One bad item refuses the whole list; the error names the list's key, not the item's
    // position.
    if (!item.is_string()) return invalid(key, mismatch(item, "a string"));
    out.push_back(item.get<std::string>());
  }
  return out;
}

// Unlike required(), this lets an explicit null through, so a caller can tell it from a key that
// is not there.
Result<ipc::Json> Args::value(const std::string& key) const {
  if (args_.is_object()) {
    auto it = args_.find(key);
    if (it != args_.end()) return *it;
  }
  return invalid(key, "command " + command_ + " missing required key " + key);
}

Result<Args> Args::object(const std::string& key) const {
  const ipc::Json* v = find(key);
  if (!v) return Args(ipc::Json::object(), command_, bytes_);
  if (!v->is_object()) return invalid(key, mismatch(*v, "a map"));
  // The nested object is copied, so the result does not depend on this Args staying alive. It
  // keeps the command name, so errors inside it still name the command.
  return Args(*v, command_, bytes_);
}

Result<std::string> payload_bytes(const ipc::Invocation& call, const Args& args, const std::string& key) {
  // A bytes payload wins and `key` is then not looked at.
  if (call.has_bytes()) return std::get<ipc::Bytes>(call.payload).data;
  const ipc::Json* v = args.find(key);
  if (!v) return args.invalid(key, "command " + args.command() + " missing required key " + key);
  if (v->is_string()) return v->get<std::string>();
  return args.invalid(key, mismatch(*v, "raw bytes"));
}

}  // namespace vellorand::plugins
