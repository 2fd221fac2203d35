/*
 * Carries either a value or an Error as a return value, so failures travel without exceptions.
 * Callers test the Result first and then read the value or the error; Result<void> does the same
 * for calls that only succeed or fail.
 */
#pragma once
// Errors cross the bridge as values: an Error holds exactly the text the page receives.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vellorand {

struct Error {
  std::string text;
};

template <class T>
class [[nodiscard]] Result {
 public:
  // Both constructors are implicit, so a function can return a plain value or an Error directly.
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}
  bool has_value() const { return v_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  // std::get throws std::bad_variant_access when the Result holds an Error.
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  // On a temporary the value is moved out, not copied.
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  T& operator*() & { return std::get<0>(v_); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}
  bool has_value() const { return !error_.has_value(); }
  explicit operator bool() const { return has_value(); }
  // Call only after a failure: dereferencing an empty optional is undefined and does not throw.
  const Error& error() const { return *error_; }

 private:
  // Empty means success, so a default-constructed Result<void> is a success.
  std::optional<Error> error_;
};

inline Error err(std::string text) { return Error{std::move(text)}; }

}  // namespace vellorand
