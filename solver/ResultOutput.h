#pragma once
// data.plr written from rows that the ranks hold in turn: rank 0 writes the
// file (beside its name, then renamed into place) and the other ranks send
// their lines, formatted in parallel, in bounded pieces. The file is byte
// for byte the one WriteResultFile writes from all rows at once.

#include "solver/LocalJob.h"

#include <string>
#include <vector>

namespace orvanesolve {

// Collective. `rows`: `columns` values per owned node of `job`, in row
// order. Returns the rows of the nodes whose numbers fall in this rank's
// even share of the node numbers (FirstRowOf), in number order: rank 0's
// rows, then rank 1's, and so on, are the file's order.
std::vector<double> InFileOrder(const TLocalJob& job, std::vector<double> rows, int columns);

// Collective. `rows`: this rank's rows of `columns` values; the file holds
// rank 0's rows, then rank 1's, and so on. Every rank raises the same
// ESolverError when the file cannot be written.
void WriteResultFileOnRanks(const std::string& path, const std::vector<double>& rows, int columns);

} // namespace orvanesolve
