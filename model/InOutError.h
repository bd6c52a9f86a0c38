#pragma once
// Errors of the text-file layer. The message is the platform's text for the
// failure; the path is kept apart so that a caller may name the file.

#include <stdexcept>
#include <string>

namespace orvane {

inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";
inline constexpr const char* kDiskFull = "Disk full";
inline constexpr const char* kInvalidFilename = "Invalid filename";

class EInOutError : public std::runtime_error {
public:
  EInOutError(const std::string& message, std::string path)
      : std::runtime_error(message), path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// A project that the model cannot hold: the message names the file and what
// is wrong with it.
class EProjectError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The platform's text for an operating-system error number met while opening
// or writing a file.
std::string InOutErrorText(int errorNumber);

[[noreturn]] void RaiseInOutError(int errorNumber, const std::string& path);

} // namespace orvane
