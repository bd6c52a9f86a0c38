#pragma once
// The result file: one line per node with two numbers in the fixed
// two-decimal form, separated by one blank and ended by CR LF.

#include "RandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace stubsolver {

// Room for one line of any two finite doubles; draws need 11 characters.
inline constexpr std::size_t kResultLineCapacity = 2 * 320 + 3;

// Writes "x y" + CR LF into `out` (at least kResultLineCapacity characters),
// each value fixed-point with two decimals, rounded, and always '.' as the
// decimal separator whatever the locale. Returns the length written.
std::size_t FormatResultLine(double x, double y, char* out);
std::string FormatResultLine(double x, double y);

// Output of the result lines, gathered in line-aligned chunks so that a
// failed write leaves whole lines behind. An empty path means standard
// output, as the platform's text-file layer treats the empty name.
class TResultOutput {
public:
  // Creates or truncates `path`; raises EInOutError.
  TResultOutput(const std::string& path, int consoleFd);
  ~TResultOutput();
  TResultOutput(const TResultOutput&) = delete;
  TResultOutput& operator=(const TResultOutput&) = delete;

  void WriteLine(double x, double y);
  // Writes what is gathered and closes the file; raises EInOutError.
  void Close();

private:
  void Flush();
  [[noreturn]] void Fail(int errorNumber);

  std::string name_;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::string buffer_;
  std::size_t used_ = 0;
};

// Creates or truncates `path` and writes `count` lines of two successive
// draws each (none when count <= 0); raises EInOutError.
void WriteResultFile(const std::string& path, std::int32_t count, TRandomGenerator& generator,
                     int consoleFd);

} // namespace stubsolver
