#pragma once
// A failing host call: the component catches none of these, so the error
// reaches the host as the failure of the request it made.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace host {

using HResult = std::int32_t;

constexpr HResult kOk = 0;
constexpr HResult kFalse = 1;
constexpr HResult kInvalidArgument = static_cast<HResult>(0x80070057u);
constexpr HResult kFail = static_cast<HResult>(0x80004005u);
constexpr HResult kClassNotAvailable = static_cast<HResult>(0x80040111u);
constexpr HResult kNoInterface = static_cast<HResult>(0x80004002u);
constexpr HResult kPointer = static_cast<HResult>(0x80004003u);

class Error : public std::runtime_error {
 public:
  Error(HResult code, std::string source, std::string description)
      : std::runtime_error(description), code_(code), source_(std::move(source)),
        description_(std::move(description)) {}
  HResult code() const { return code_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  HResult code_;
  std::string source_;
  std::string description_;
};

}  // namespace host
