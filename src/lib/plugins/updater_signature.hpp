#pragma once
// Signatures of update packages in the minisign format: Ed25519 over the file ("Ed") or over its
// BLAKE2b-512 hash ("ED"), plus a global signature over the signature and its trusted comment.
#include "src/lib/result.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vellorand::updater {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

// The public key from the text of a minisign public-key file (comment line, then the base64 line),
// or from that text itself base64-encoded, as the build configuration stores it.
Result<PublicKey> parse_public_key(const std::string& text);

// The parts of a .minisig file: untrusted comment, signature, trusted comment, global signature.
struct Signature {
  bool prehashed = false;  // "ED": over the file's BLAKE2b-512 hash
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // after "trusted comment: "
  std::array<std::uint8_t, 64> global{};
};
Result<Signature> parse_signature(const std::string& text);

// Checks `signature` (the text of a .minisig file) for the file at `path` against `key`; the trusted
// comment it vouches for.
Result<std::string> verify_file(const PublicKey& key, const std::filesystem::path& path, const std::string& signature);

// The version a trusted comment names in its "version:<version>" field (fields are separated by
// spaces or tabs, as in "timestamp:1700000000\tfile:vellorand.tar.gz\tversion:1.4.0"); empty when it
// names none, or more than one.
std::string signed_version(const std::string& trusted_comment);

// Standard base64 without line breaks; nullopt-like error for anything else.
Result<std::string> decode_base64(const std::string& text);

}  // namespace vellorand::updater
