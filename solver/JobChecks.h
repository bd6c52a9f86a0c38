#pragma once
// What must hold before a job goes to the linear algebra: solvable
// materials, triangles that are neither folded nor flat, and a structure whose
// every part is held against rigid-body motion. Each check raises
// ESolverError with a message that names the offending item.

#include "analysis/SolverMesh.h"
#include "analysis/TriangleShape.h"
#include "solver/Elasticity.h"
#include "solver/SolverInput.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvanesolve {

// The checks themselves are Orvane's too, which runs them before it writes
// a job; the solver hands them its nodes, triangles (naming those nodes by
// index) and materials and words what they find.
orvane::TSolverMesh CheckMeshOf(const std::vector<TNode>& nodes,
                                const std::vector<TElement>& elements,
                                const std::vector<TMaterial>& materials);

// The materials that some triangle uses (`used[m]` for material m + 1).
void CheckMaterials(const std::vector<TMaterial>& materials, const std::vector<unsigned char>& used,
                    TPlaneMode mode);
void CheckTriangles(const TSolverInput& in);
// Every material's strength as the material file gives it, and a plane
// for it: the yielding soil is solved in plane strain only.
void CheckStrengths(const std::vector<TMaterial>& materials, TPlaneMode mode);
void CheckHeld(const TSolverInput& in);

// What the shape and held checks say, whether one process ran them on the
// whole job or the ranks on their shares (solver/LocalChecks). Element and
// node numbers 0-based, as the files' lines count them.
std::string MisshapenTriangleMessage(std::int64_t element,
                                     const std::array<std::int64_t, 3>& corners,
                                     orvane::TShapeFault fault);
std::string UnheldPartMessage(std::int64_t firstElement);

// Per degree of freedom (2 per node, u then v): held or not, and the value a
// held one keeps. A held direction without a prescribed line keeps 0; when
// several lines name one node the last one holds.
struct TSupports {
  std::vector<unsigned char> Held;
  std::vector<double> Value;
};
TSupports BuildSupports(const TSolverInput& in);
// The same for any list of nodes and the prescribed lines that name them.
TSupports SupportsOf(const std::vector<TNode>& nodes, const std::vector<TPrescribed>& prescribed);

} // namespace orvanesolve
