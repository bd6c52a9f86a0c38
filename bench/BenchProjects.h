#pragma once
// The projects the benchmarks open, written to disk with the model's own
// writers, and the jobs that a child process runs on them.

#include "model/Model.h"

#include <cstdint>
#include <string>

namespace orvane::bench {

// ncol x nrow blocks, every division SubDivision `sub` and Length 1, the
// default material everywhere; primary data only.
TModel MakeGridModel(std::int32_t ncol, std::int32_t nrow, std::int32_t sub);

// Writes the .poj and .div of that grid at `basePath`; the rest comes from
// the defaults when it is opened.
void WriteGridProject(const std::string& basePath, std::int32_t ncol, std::int32_t nrow,
                      std::int32_t sub);

// A start-up directory with the folders in, out and Analyze.
void MakeWorkFolder(const std::string& folder);

// The child jobs, measured from outside: a rebuild of the grid built in
// memory, which prints its own time (rebuild_seconds, rebuild_cpu_seconds),
// and the whole road from project files to data.iel, data.nnd and in.txt.
int RunRebuildJob(std::int32_t ncol, std::int32_t nrow, std::int32_t sub);
int RunWholePathJob(const std::string& projectFile, const std::string& workFolder);

} // namespace orvane::bench
