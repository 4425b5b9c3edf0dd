// A value, or the one line that says why there is none: what every reader,
// parser and step that can fail returns, so that a caller cannot take a
// failure for a result without looking.
#pragma once

#include <optional>
#include <string>
#include <utility>

// The reason of a failure, on its way into an Outcome of any type:
//   return Failure("the list holds no set");
struct Failure {
  std::string reason;
};

template <typename T>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}                    // NOLINT: a value is an outcome
  Outcome(Failure failure) : reason_(std::move(failure.reason)) {}  // NOLINT

  bool Succeeded() const { return value_.has_value(); }
  explicit operator bool() const { return Succeeded(); }
  // Only after Succeeded().
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Empty after a success.
  const std::string& Reason() const { return reason_; }

 private:
  std::optional<T> value_;
  std::string reason_;
};

// A step with nothing to give back but whether it was done.
struct Done {};
using Completion = Outcome<Done>;
inline Completion Success() { return Done{}; }
