#pragma once
// What a project must satisfy before the mesh is rebuilt from it. Each check
// raises EProjectError with a message that names the file and the fault.

#include "Model.h"

#include <cstdint>
#include <string>

namespace orvane {

inline constexpr std::int32_t kMaxMaterials = 255;

// Bytes the derived arrays take per sub-element-level node, element and
// sub-element, with the work arrays of the rebuild; used to refuse a model
// before any of it is allocated.
inline constexpr std::int64_t kBytesPerSubNode = 48;
inline constexpr std::int64_t kBytesPerElement = 40;
inline constexpr std::int64_t kBytesPerSubElement = 40;

// The memory a mesh may take: three quarters of the machine's memory unless
// set otherwise (tests set it lower).
std::int64_t MeshMemoryLimit();
void SetMeshMemoryLimit(std::int64_t bytes); // 0 restores the default

// Estimated bytes of the derived data for a grid of nsx x nsy sub-element
// level nodes.
std::int64_t MeshBytes(std::int64_t nsx, std::int64_t nsy);

void CheckGridSize(const TModel& m, const std::string& path);
void CheckDivisions(const TModel& m, const std::string& path);
void CheckMasterNodes(const TModel& m, const std::string& path);
void CheckGridBlocks(const TModel& m, const std::string& path);
void CheckMaterials(const TModel& m, const std::string& path);
void CheckBoundaryEnds(const TModel& m, const std::vector<TBoundary>& entries,
                       const std::string& path);

} // namespace orvane
