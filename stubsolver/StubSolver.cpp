/*
 * Runs the stub solver: the run description gives a node count and result path, the generator is
 * seeded from the time source, and the result file is written. Any exception becomes one CR LF
 * ended report line on the console and exit status 1.
 */
#include "StubSolver.h"

#include "InOutError.h"
#include "ResultFile.h"

#include <cerrno>
#include <exception>
#include <unistd.h>

namespace stubsolver {

namespace {

constexpr int kIntegerCount = 6;
constexpr int kPathCount = 5;

void WriteReport(int consoleFd, const std::string& text) {
  // Best effort: when the console itself is gone there is nowhere to tell.
  const char* p = text.data();
  std::size_t left = text.size();
  // A zero-byte write or any failure other than EINTR drops the rest of the report.
  while (left > 0) {
    const ssize_t put = ::write(consoleFd, p, left);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return;
    p += put;
    left -= static_cast<std::size_t>(put);
  }
}

} // namespace

TRunDescription ReadRunDescription(TTextInput& input) {
  TRunDescription run;
  // All six integers are read so the input moves past them; only the first is kept, and a bad
  // token anywhere raises.
  for (int k = 0; k < kIntegerCount; ++k) {
    const std::int32_t value = input.ReadInteger();
    if (k == 0)
      run.nodeCount = value;
  }
  input.SkipLine();
  // Each of the five lines overwrites the last, so the fifth is kept.
  for (int k = 0; k < kPathCount; ++k)
    run.resultPath = input.ReadLine();
  return run;
}

TRunDescription ReadRunDescription(const std::string& path) {
  TTextInput input = TTextInput::FromFile(path);
  return ReadRunDescription(input);
}

int RunStubSolver(const std::string& runDescriptionPath, const TTimeSource& timeSource,
                  int consoleFd) {
  try {
    const TRunDescription run = ReadRunDescription(runDescriptionPath);
    TRandomGenerator generator(SeedFromTimeOfDay(timeSource()));
    WriteResultFile(run.resultPath, run.nodeCount, generator, consoleFd);
    return 0;
  } catch (const EInOutError& error) {
    // An empty name comes from result lines sent to the console, so it is reported as standard
    // output.
    const std::string file = error.FileName().empty() ? "standard output" : error.FileName();
    WriteReport(consoleFd, "Input/output error on \"" + file + "\": " + error.what() + "\r\n");
  } catch (const std::exception& error) {
    WriteReport(consoleFd, std::string("Error: ") + error.what() + "\r\n");
  }
  return 1;
}

} // namespace stubsolver
