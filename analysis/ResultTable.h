#pragma once
// The result set as a table for other programs: a row per node with its
// number, coordinates and every column the solver wrote, under the
// columns' names, and optionally a row per triangle centre.

#include "analysis/ResultData.h"

#include <cstddef>
#include <string>

namespace orvane {

// The CSV text, lines ending CR LF. Header "node,x,y,<column names>" with the
// names p, Energy, u, v, sx, sy, txy, sz, eps_p for as many columns as the
// rows have (a column beyond those is named col10, col11, ...). Numbers are
// written in the shortest form that reads back to the same double. With
// `triangleCentres` a column "element" follows "node", and a row per element
// follows the node rows: empty node cell, the element number, the centre
// (where the element's map takes the area coordinates (1/3, 1/3, 1/3), the
// centroid of a straight triangle) and the values there by the six-node
// shape functions (corners -1/9, mid-sides 4/9). Node rows have an empty
// element cell then. Raises EProjectError for a set with fewer rows than
// nodes or an element naming a node it has not.
std::string ResultTableCsv(const TResultData& data, bool triangleCentres);

// Writes the text of ResultTableCsv, line by line through a bounded buffer,
// to a temporary file renamed over `path` once complete, so a failed write
// leaves the old file whole; raises EInOutError (and EProjectError as
// ResultTableCsv, before anything is written).
void WriteResultTable(const std::string& path, const TResultData& data, bool triangleCentres);

// The name of result column `column` (0-based) in tables and exports.
std::string ResultColumnName(std::size_t column);

} // namespace orvane
