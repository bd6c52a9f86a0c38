#pragma once
// Boundary entries: their node lists at the three levels, and the verdict on
// whether they run along edges of the existing structure.

#include "Model.h"

#include <string_view>

namespace orvane {

bool SameGridColumn(std::int32_t c, std::int32_t a, std::int32_t b);
bool SameGridRow(std::int32_t c, std::int32_t a, std::int32_t b);

// Numbers from s to e along one grid line of a grid with c nodes per column;
// empty when they share no column and no row.
TIntArray ResolveBoundaryNodes(std::int32_t c, std::int32_t s, std::int32_t e);

// Fills the three lists of one entry from its StartNode and EndNode; needs a
// mesh built by RebuildMesh. Ends that name no node give empty lists.
void ResolveBoundaryEntry(const TModel& m, TBoundary& entry);

// -1..9, see the position table: 0 inside, 1..8 border sides and corners
// counter-clockwise from the left border, 9 below 1, -1 beyond the grid.
std::int32_t NodePositionClass(const TModel& m, std::int32_t n);

std::int32_t BlockAtCorner(std::int32_t c, std::string_view horizontal, std::string_view vertical,
                           std::int32_t n);

// Existing blocks beside the master-grid edge from a to b (0..2), or -1.
std::int32_t CountEdgeBlocks(const TModel& m, std::int32_t a, std::int32_t b);

// 1: every edge on the outline; 2: none outside, some inside; 0: an edge with
// no existing block; -1: an entry or edge that is not admissible.
std::int32_t CheckBoundaryEdges(const TModel& m, const std::vector<TBoundary>& entries);

} // namespace orvane
