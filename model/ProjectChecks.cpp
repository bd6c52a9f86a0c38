/*
 * Checks a model read from the project files and refuses it by throwing EProjectError, with the
 * file path before the message. The grid and division checks turn counts into a mesh of nsx x nsy
 * sub-element-level nodes, then refuse it if node or sub-element numbers would pass the int32
 * range or the estimated bytes would pass the memory limit. That limit is kept in one variable,
 * where 0 means it is worked out from the machine's physical memory. The other checks test record
 * counts and node numbers against ncol and nrow.
 */
#include "ProjectChecks.h"

#include "InOutError.h"

#include <cmath>
#include <limits>
#include <unistd.h>

namespace orvane {

namespace {

// Shared by MeshMemoryLimit and SetMeshMemoryLimit; 0 means no limit has been set.
std::int64_t g_memoryLimit = 0;

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw EProjectError(path + ": " + what);
}

std::string Str(std::int64_t v) {
  return std::to_string(v);
}

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

void CheckMeshSize(std::int64_t nsx, std::int64_t nsy, const std::string& path) {
  // Each side alone must fit before the product is formed, or the product
  // itself could overflow.
  if (nsx > kInt32Max || nsy > kInt32Max)
    Refuse(path, "the mesh would have " + Str(nsx) + " x " + Str(nsy) +
                     " nodes, more than node numbers can count (" + Str(kInt32Max) + ")");
  const std::int64_t nodes = nsx * nsy; // both below 2^31: no overflow
  // Two sub-elements per element: nsx = nsy = 5 gives 4 * 4 / 2 = 8, that is 2 x 2 elements of 2
  // each.
  const std::int64_t subElements = (nsx - 1) * (nsy - 1) / 2;
  if (nodes > kInt32Max || subElements > kInt32Max)
    Refuse(path, "the mesh would have " + Str(nodes) + " nodes (" + Str(nsx) + " x " + Str(nsy) +
                     "), more than node numbers can count (" + Str(kInt32Max) + ")");
  const std::int64_t bytes = MeshBytes(nsx, nsy);
  // The MiB in the message are rounded down by integer division.
  if (bytes > MeshMemoryLimit())
    Refuse(path, "the mesh would have " + Str(nodes) + " nodes (" + Str(nsx) + " x " + Str(nsy) +
                     ") and need about " + Str(bytes / (1 << 20)) + " MiB, more than the " +
                     Str(MeshMemoryLimit() / (1 << 20)) + " MiB this machine can give it");
}

// One starting line plus two node lines per sub-division: sub-divisions 2 and 3 give 1 + 4 + 6 =
// 11 lines.
std::int64_t LineCount(const std::vector<TDivision>& divisions) {
  std::int64_t lines = 1;
  for (const TDivision& d : divisions)
    lines += 2 * std::int64_t{d.SubDivision};
  return lines;
}

} // namespace

std::int64_t MeshMemoryLimit() {
  if (g_memoryLimit > 0)
    return g_memoryLimit;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // When sysconf fails or reports nothing, the limit falls back to 4 GiB.
  if (pages <= 0 || pageSize <= 0)
    return std::int64_t{4} << 30;
  // Three quarters of physical memory: 16 GiB gives 12 GiB.
  return std::int64_t{pages} * pageSize / 4 * 3;
}

void SetMeshMemoryLimit(std::int64_t bytes) {
  g_memoryLimit = bytes;
}

std::int64_t MeshBytes(std::int64_t nsx, std::int64_t nsy) {
  // Three arrays are counted: nsx = nsy = 5 has 4 elements, so 25 * 48 + 4 * 40 + 8 * 40 = 1680
  // bytes.
  const std::int64_t elements = ((nsx - 1) / 2) * ((nsy - 1) / 2);
  return nsx * nsy * kBytesPerSubNode + elements * kBytesPerElement +
         2 * elements * kBytesPerSubElement;
}

void CheckGridSize(const TModel& m, const std::string& path) {
  // Counts below 1 are refused before the mesh check; doubling in 64 bits keeps a count near the
  // int32 limit from overflowing.
  if (m.ncol < 1 || m.nrow < 1)
    Refuse(path, "the grid has " + Str(m.ncol) + " columns and " + Str(m.nrow) +
                     " rows; it needs at least 1 of each");
  // Every column and row has at least one element, so this is the smallest
  // mesh such a grid can have.
  CheckMeshSize(2 * std::int64_t{m.ncol} + 1, 2 * std::int64_t{m.nrow} + 1, path);
}

void CheckDivisions(const TModel& m, const std::string& path) {
  const auto check = [&](const std::vector<TDivision>& divisions, const char* kind) {
    for (std::size_t k = 0; k < divisions.size(); ++k) {
      // SubDivision is checked before LineCount, since a value of zero or below would shrink the
      // line count and let a bad model through the size check.
      if (divisions[k].SubDivision < 1)
        Refuse(path, std::string("the SubDivision of ") + kind + " " + Str(std::int64_t(k) + 1) +
                         " is " + Str(divisions[k].SubDivision) + "; it must be at least 1");
    }
  };
  check(m.XDivisions, "column");
  check(m.YDivisions, "row");
  CheckMeshSize(LineCount(m.XDivisions), LineCount(m.YDivisions), path);
  // Only the last grid line of each direction is tested; infinity or NaN there is reported as
  // Lengths whose sum overflowed.
  if (!std::isfinite(m.XGridLines.back().Position) || !std::isfinite(m.YGridLines.back().Position))
    Refuse(path, "the Lengths add up to more than a real can hold");
}

void CheckMasterNodes(const TModel& m, const std::string& path) {
  // One master node per grid corner: a grid of 3 x 2 blocks has 4 * 3 = 12.
  const std::int64_t expected = (std::int64_t{m.ncol} + 1) * (std::int64_t{m.nrow} + 1);
  if (static_cast<std::int64_t>(m.MasterNodes.size()) != expected)
    Refuse(path, "it holds " + Str(std::int64_t(m.MasterNodes.size())) +
                     " master nodes, but a grid of " + Str(m.ncol) + " x " + Str(m.nrow) +
                     " blocks has " + Str(expected));
}

void CheckGridBlocks(const TModel& m, const std::string& path) {
  const std::int64_t expected = std::int64_t{m.ncol} * m.nrow;
  if (static_cast<std::int64_t>(m.GridBlocks.size()) != expected)
    Refuse(path, "it holds " + Str(std::int64_t(m.GridBlocks.size())) +
                     " grid blocks, but a grid of " + Str(m.ncol) + " x " + Str(m.nrow) +
                     " blocks has " + Str(expected));
  const std::int64_t nodes = (std::int64_t{m.ncol} + 1) * (std::int64_t{m.nrow} + 1);
  for (std::size_t k = 0; k < m.GridBlocks.size(); ++k) {
    const TGridBlock& b = m.GridBlocks[k];
    // Only the four corner numbers are checked here; the block's material is not.
    for (const std::int32_t corner : {b.BottomLeft, b.BottomRight, b.TopRight, b.TopLeft})
      if (corner < 1 || corner > nodes)
        Refuse(path, "block " + Str(std::int64_t(k) + 1) + " has the corner " + Str(corner) +
                         ", which names no master node (1 to " + Str(nodes) + ")");
  }
}

void CheckMaterials(const TModel& m, const std::string& path) {
  // Only the upper bound is checked, so a count of 0 passes; 255 matches the bound of
  // IsExistingMaterial.
  if (m.MaterialCount > kMaxMaterials)
    Refuse(path, "it holds " + Str(m.MaterialCount) + " materials; at most " + Str(kMaxMaterials) +
                     " are allowed");
}

void CheckBoundaryEnds(const TModel& m, const std::vector<TBoundary>& entries,
                       const std::string& path) {
  // The bound is the count of master nodes actually held, which CheckMasterNodes has already
  // matched to the grid when a project is opened.
  const std::int64_t nodes = static_cast<std::int64_t>(m.MasterNodes.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    for (const std::int32_t end : {entries[k].StartNode, entries[k].EndNode})
      if (end < 1 || end > nodes)
        Refuse(path, "entry " + Str(std::int64_t(k) + 1) + " names the node " + Str(end) +
                         ", which is no master node (1 to " + Str(nodes) + ")");
  }
}

} // namespace orvane
