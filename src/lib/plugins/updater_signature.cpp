/*
 * Checks a downloaded file against a minisign signature with libsodium. Key and signature texts
 * are split into lines and base64-decoded, then cut at fixed offsets into a PublicKey or a
 * Signature. verify_file compares the key ids, checks the signature over the file or its hash,
 * then the global signature over signature and comment, and returns that comment. signed_version
 * reads a version from a comment without checking it, so its answer is only as good as the text it
 * is given: pass it what verify_file returned.
 */
#include "src/lib/plugins/updater_signature.hpp"

#include <sodium.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace vellorand::updater {
namespace {

// Decoded blobs start with 2 algorithm bytes and 8 key id bytes. A key adds 32 bytes, 42 in all; a
// signature adds 64, 74 in all.
constexpr std::size_t kAlgorithmSize = 2;
constexpr std::size_t kKeyIdSize = 8;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // CRLF files give the same lines as LF files, and blank lines do not count towards the four
    // that parse_signature expects.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

Error bad_signature(const std::string& why) { return err("the update package's signature is not valid: " + why); }

}  // namespace

Result<std::string> decode_base64(const std::string& text) {
  // sodium_init may be called again at no harm: it returns 1 when already done, and only a
  // negative result is a failure.
  if (sodium_init() < 0) return err("the signature library could not start");
  // Base64 text is longer than the bytes it encodes, so its own size is room enough; the real
  // length trims the buffer afterwards.
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), " \t\r\n",
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return err("not base64");
  out.resize(length);
  return out;
}

Result<PublicKey> parse_public_key(const std::string& text) {
  std::string file = text;
  // The comment line tells the file's plain text from its base64-wrapped form, which is unwrapped
  // once here; from then on both take the same path.
  if (text.find("untrusted comment:") == std::string::npos) {
    auto decoded = decode_base64(text);
    if (!decoded) return err("the update public key is not valid: not base64");
    file = *decoded;
  }
  auto lines = lines_of(file);
  std::string encoded = lines.empty() ? "" : lines.back();
  auto raw = decode_base64(encoded);
  // The exact length is settled before the fixed-size copies below read from the buffer. Only "Ed"
  // is a key's algorithm; "ED" occurs in signatures alone.
  if (!raw || raw->size() != kAlgorithmSize + kKeyIdSize + 32 || raw->compare(0, 2, "Ed") != 0)
    return err("the update public key is not valid: not a minisign Ed25519 key");
  PublicKey key;
  std::memcpy(key.key_id.data(), raw->data() + kAlgorithmSize, kKeyIdSize);
  std::memcpy(key.key.data(), raw->data() + kAlgorithmSize + kKeyIdSize, 32);
  return key;
}

Result<Signature> parse_signature(const std::string& text) {
  auto lines = lines_of(text);
  if (lines.size() != 4 || !lines[0].starts_with("untrusted comment:") || !lines[2].starts_with("trusted comment: "))
    return bad_signature("not a minisign signature");
  auto sig = decode_base64(lines[1]);
  auto global = decode_base64(lines[3]);
  Signature out;
  if (!sig || sig->size() != kAlgorithmSize + kKeyIdSize + out.signature.size() || !global ||
      global->size() != out.global.size())
    return bad_signature("not a minisign signature");
  std::string algorithm = sig->substr(0, kAlgorithmSize);
  if (algorithm != "Ed" && algorithm != "ED") return bad_signature("unknown algorithm");
  out.prehashed = algorithm == "ED";
  std::memcpy(out.key_id.data(), sig->data() + kAlgorithmSize, kKeyIdSize);
  std::memcpy(out.signature.data(), sig->data() + kAlgorithmSize + kKeyIdSize, out.signature.size());
  out.trusted_comment = lines[2].substr(std::strlen("trusted comment: "));
  std::memcpy(out.global.data(), global->data(), out.global.size());
  return out;
}

Result<std::string> verify_file(const PublicKey& key, const std::filesystem::path& path, const std::string& signature) {
  auto parsed = parse_signature(signature);
  if (!parsed) return parsed.error();
  const Signature& sig = *parsed;
  // Gives a wrong key its own message before the file is read; the proof is the signature check
  // further down.
  if (sig.key_id != key.key_id) return bad_signature("it was made with another key");

  std::ifstream in(path, std::ios::binary);
  if (!in) return err("the downloaded update package could not be read");
  std::vector<unsigned char> message;
  if (sig.prehashed) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> chunk(1 << 16);
    // The last chunk is usually short, which makes read() fail although bytes arrived, so gcount()
    // keeps the loop going. A file of 100000 bytes is hashed as 65536 and then 34464.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
      crypto_generichash_update(&state, reinterpret_cast<unsigned char*>(chunk.data()), in.gcount());
    message.resize(crypto_generichash_BYTES_MAX);
    crypto_generichash_final(&state, message.data(), message.size());
  } else {
    // Without prehashing the signature covers the file's bytes themselves, so the whole package is
    // held in memory.
    message.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (crypto_sign_verify_detached(sig.signature.data(), message.data(), message.size(), key.key.data()) != 0)
    return bad_signature("the package does not match it");

  // The trusted comment is bound to the signature by the global signature.
  std::string signed_comment(reinterpret_cast<const char*>(sig.signature.data()), sig.signature.size());
  // The signed text is the 64 signature bytes followed directly by the comment, without its
  // "trusted comment: " prefix or line end.
  signed_comment += sig.trusted_comment;
  if (crypto_sign_verify_detached(sig.global.data(), reinterpret_cast<const unsigned char*>(signed_comment.data()),
                                  signed_comment.size(), key.key.data()) != 0)
    return bad_signature("its trusted comment was altered");
  return sig.trusted_comment;
}

std::string signed_version(const std::string& trusted_comment) {
  constexpr std::string_view kField = "version:";
  std::string version;
  for (std::size_t at = 0; at < trusted_comment.size();) {
    std::size_t end = trusted_comment.find_first_of(" \t", at);
    if (end == std::string::npos) end = trusted_comment.size();
    std::string_view field(trusted_comment.data() + at, end - at);
    // The name must open the field, so "file:version:2" does not count.
    if (field.starts_with(kField)) {
      if (!version.empty()) return {};  // two versions prove neither
      version = field.substr(kField.size());
    }
    // Steps over the separator. Two in a row make an empty field that matches nothing, and after
    // the last field `at` passes the size and ends the loop.
    at = end + 1;
  }
  return version;
}

}  // namespace vellorand::updater
