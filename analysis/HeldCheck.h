#pragma once
// Whether every part of a mesh is held against rigid-body motion by its
// held directions. Parts are triangles joined through a common side; parts
// that meet at a single node are hinged there, and a part hinged to held
// parts at enough nodes is held by them.

#include "SolverMesh.h"

#include <cstddef>
#include <optional>

namespace orvane {

// The rigid-body motions a part can still make. Turn is a rotation about
// some point that is left free beside the free translations.
struct TFreeMotion {
  bool Sideways = false;
  bool UpAndDown = false;
  bool Turn = false;
};

struct TUnheldPart {
  std::size_t FirstElement = 0; // 0-based, the lowest element of the part
  TFreeMotion Motion;
};

// The part with the lowest first element among those not held, or nothing
// when every part is held (a mesh without elements is held).
std::optional<TUnheldPart> FirstUnheldPart(const TSolverMesh& mesh);

} // namespace orvane
