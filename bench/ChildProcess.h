#pragma once
// Running a program and measuring it from outside: wall time and the peak
// resident memory of that process alone (not of this one).

#include <string>
#include <vector>

namespace orvane::bench {

struct TChildRun {
  int ExitStatus = -1;     // 128 + signal when killed by one
  double Seconds = 0.0;    // wall time from start to reaping
  double CpuSeconds = 0.0; // user and system time of the child
  long PeakKilobytes = 0;
};

// Starts `argv[0]` (searched in PATH) with standard output and error sent to
// `logPath`, waits for it with wait4 and returns what it measured. Raises
// std::runtime_error when the program cannot be started.
//
// The child is started without copying this process, and an exec'd child's
// peak includes the peak of the address space it replaced: so this process
// must stay small for the figure to be the child's own.
TChildRun RunChild(const std::vector<std::string>& argv, const std::string& logPath);

// This program's own path, to start itself in a child mode.
std::string SelfPath();

} // namespace orvane::bench
