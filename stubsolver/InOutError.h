#pragma once
// Failures of the stub solver's text-file layer. The message is the
// platform's text for the failure, which is what the report on the console
// must carry; the file name is kept apart so that the report can name it.

#include <stdexcept>
#include <string>

namespace stubsolver {

inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";
inline constexpr const char* kDiskFull = "Disk full";
inline constexpr const char* kInvalidFilename = "Invalid filename";

class EInOutError : public std::runtime_error {
public:
  EInOutError(const std::string& message, std::string fileName)
      : std::runtime_error(message), fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }

private:
  std::string fileName_;
};

// What a file is being opened for decides the text of a missing path: a
// missing file to read is "File not found", a missing folder to create a
// file in is "Invalid filename".
enum class TFileUse { Reading, Writing };

// The platform's text for an operating-system error number.
std::string InOutErrorText(int errorNumber, TFileUse use);

[[noreturn]] void RaiseInOutError(int errorNumber, TFileUse use, const std::string& fileName);

} // namespace stubsolver
