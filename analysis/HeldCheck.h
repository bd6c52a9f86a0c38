#pragma once
// Whether every part of a mesh is held against rigid-body motion by its
// held directions. Parts are triangles joined through a common side; parts
// that meet at a single node are hinged there, and a part hinged to held
// parts at enough nodes is held by them.
//
// The decision is taken on a graph of parts (each part's box and what its
// own held directions hold, and the hinges between parts), which a whole
// mesh gives here and a solver whose ranks each hold a share of the mesh
// puts together from small per-part sums.

#include "SolverMesh.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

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

// Sum of r r^T over the rows r of held directions acting on the rigid-body
// motion (u, v, rotation), in coordinates centred and scaled to the part:
// rank 3 means no rigid-body motion is left.
struct THeldGram {
  std::array<double, 9> G{};
  void Add(double a, double b, double c);
  void AddHeldX(double y) { Add(1.0, 0.0, -y); }
  void AddHeldY(double x) { Add(0.0, 1.0, x); }
  double Scale() const { return (G[0] + G[4] + G[8]) / 3.0; }
  bool FullRank() const;
  // With the free translations taken out, whether the rotation is still
  // free: the rank of what is left of the matrix falls short.
  TFreeMotion Free() const;
};

// The bounding box of a part's nodes. Held rows go into a Gram in the
// part's own centred and scaled coordinates, so that the rank test does not
// depend on where the part lies or how large it is; the box must be the
// part's whole box before the first row goes in.
struct TPartBox {
  double MinX = std::numeric_limits<double>::infinity();
  double MinY = std::numeric_limits<double>::infinity();
  double MaxX = -std::numeric_limits<double>::infinity();
  double MaxY = -std::numeric_limits<double>::infinity();
  void Add(double x, double y);
  double Cx() const { return 0.5 * (MinX + MaxX); }
  double Cy() const { return 0.5 * (MinY + MaxY); }
  double Size() const;
  void AddHeld(THeldGram& g, double x, double y, bool heldX, bool heldY) const;
};

struct TPartGraph {
  struct TPart {
    std::size_t FirstElement = 0; // 0-based, the lowest element of the part
    TPartBox Box;
    THeldGram Own; // the part's own held directions, a node once per element of the part naming it
  };
  // A node that elements of several parts name, once for each such part.
  struct THinge {
    std::int64_t Node = 0; // any key that tells the nodes apart; it orders the sums
    std::size_t Part = 0;  // index into Parts
    double X = 0.0;
    double Y = 0.0;
  };
  std::vector<TPart> Parts;
  std::vector<THinge> Hinges;
};

// The parts of a whole mesh, in the order of their first elements; hinges
// keyed by node index.
TPartGraph PartGraphOf(const TSolverMesh& mesh);

// The part with the lowest first element among those not held, or nothing
// when every part is held (a graph without parts is held).
std::optional<TUnheldPart> FirstUnheldPart(const TPartGraph& graph);

// The same on a whole mesh (a mesh without elements is held).
std::optional<TUnheldPart> FirstUnheldPart(const TSolverMesh& mesh);

} // namespace orvane
