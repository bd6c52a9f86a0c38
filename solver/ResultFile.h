#pragma once
// data.plr: one line per node of kResultColumns reals, each in the shortest
// form that reads back to the same double, single blanks between, CR LF.
// The file is written beside its final name and renamed into place, so a
// reader never sees half a result and a failed write keeps the old one.

#include <cstddef>
#include <string>
#include <vector>

namespace orvanesolve {

// Raises ESolverError naming the file when it cannot be written.
void WriteResultFile(const std::string& path, const std::vector<double>& rows, int columns);

// The lines of `count` rows of `columns` values, as the file has them.
void AppendResultLines(std::string& text, const double* rows, std::size_t count, int columns);

// The message for a result file that cannot be written.
std::string CannotWriteResult(const std::string& path, const std::string& why);

} // namespace orvanesolve
