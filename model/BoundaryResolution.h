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

// Why an entry fails the edge check.
enum class TBoundaryFault {
  None,
  // Its ends share no master grid line (or name no master node).
  NotOnOneLine,
  // Its ends are one and the same node, so it has no edge.
  SingleNode,
  // An edge along it has no existing block on either side.
  NoBlockBeside,
  // An edge along it joins two sides of the grid's border across the
  // structure, which the check cannot place.
  AcrossTheGrid,
};

struct TBoundaryEdgeJudgement {
  // As CheckBoundaryEdges gives it.
  std::int32_t Verdict = 1;
  // The first entry that fails (0-based) and the edge of it that does, as
  // master node numbers; meaningful only when Fault is not None.
  std::size_t Entry = 0;
  TBoundaryFault Fault = TBoundaryFault::None;
  std::int32_t EdgeStart = 0;
  std::int32_t EdgeEnd = 0;
};

// CheckBoundaryEdges with the reason: the entries are judged in order and
// the first one that is not admissible decides.
TBoundaryEdgeJudgement JudgeBoundaryEdges(const TModel& m, const std::vector<TBoundary>& entries);

} // namespace orvane
