/*
 * Turns the solver's input into the mesh that Orvane's checks take, runs those checks, and words
 * their findings as ESolverError messages that count elements, nodes and materials from 1. It also
 * builds the per-direction supports that assembly and the held-direction step use. Each of
 * CheckTriangles and CheckHeld builds a fresh mesh from the whole input for its own check.
 */
#include "solver/JobChecks.h"

#include "analysis/HeldCheck.h"
#include "analysis/MaterialFault.h"
#include "analysis/SolverMesh.h"
#include "analysis/TriangleShape.h"
#include "solver/SolverError.h"

#include <string>

namespace orvanesolve {
namespace {

std::string Num(std::int64_t v) {
  return std::to_string(v);
}

orvane::TSolverMesh MeshOf(const TSolverInput& in) {
  return CheckMeshOf(in.Nodes, in.Elements, in.Materials);
}

} // namespace

orvane::TSolverMesh CheckMeshOf(const std::vector<TNode>& nodes,
                                const std::vector<TElement>& elements,
                                const std::vector<TMaterial>& materials) {
  orvane::TSolverMesh mesh;
  mesh.Nodes.reserve(nodes.size());
  // A code of 0 marks a held direction; any other code leaves it free.
  for (const TNode& n : nodes)
    mesh.Nodes.push_back({n.X, n.Y, n.CodeX == 0, n.CodeY == 0});
  mesh.Elements.reserve(elements.size());
  for (const TElement& e : elements)
    mesh.Elements.push_back({e.Nodes, e.Material});
  mesh.Materials.reserve(materials.size());
  for (const TMaterial& m : materials)
    mesh.Materials.push_back({m.Elastic, m.PossionRate});
  return mesh;
}

void CheckMaterials(const std::vector<TMaterial>& materials, const std::vector<unsigned char>& used,
                    TPlaneMode mode) {
  // The check counts a material as used when some triangle names it; one
  // triangle per used material says the same.
  const std::vector<TNode> noNodes;
  std::vector<TElement> users;
  for (std::size_t m = 0; m < used.size(); ++m)
    if (used[m])
      users.push_back({{}, static_cast<std::int32_t>(m) + 1});
  if (const auto found =
          orvane::FirstUnsolvableMaterial(CheckMeshOf(noNodes, users, materials), mode))
    throw ESolverError("Material " + Num(static_cast<std::int64_t>(found->Material) + 1) +
                       " cannot be solved: " + MaterialFault(materials[found->Material], mode) +
                       ".");
}

// Strengths are checked in material order, and the first fault throws. The plane check runs only
// once every strength has passed.
void CheckStrengths(const std::vector<TMaterial>& materials, TPlaneMode mode) {
  for (std::size_t m = 0; m < materials.size(); ++m) {
    const std::string fault = orvane::StrengthFault(materials[m].Strength);
    if (!fault.empty())
      throw ESolverError("Material " + Num(static_cast<std::int64_t>(m) + 1) +
                         " cannot be solved: " + fault + ".");
  }
  if (mode == TPlaneMode::Stress && AnyMohrCoulomb(materials))
    throw ESolverError("A Mohr-Coulomb material is solved in plane strain only: leave out "
                       "--plane-stress or make every material linear elastic (Model 0).");
}

std::string MisshapenTriangleMessage(std::int64_t element,
                                     const std::array<std::int64_t, 3>& corners,
                                     orvane::TShapeFault fault) {
  // Element 0 with corners 4, 5 and 6 reads "Element 1 (corner nodes 5, 6, 7)". Any fault other
  // than Inverted is worded as degenerate.
  return "Element " + Num(element + 1) + " (corner nodes " + Num(corners[0] + 1) + ", " +
         Num(corners[1] + 1) + ", " + Num(corners[2] + 1) + ") is " +
         (fault == orvane::TShapeFault::Inverted
              ? "inverted (its nodes run clockwise or it folds over)"
              : "degenerate (it has no area)") +
         ".";
}

std::string UnheldPartMessage(std::int64_t firstElement) {
  return "The structure is not held: the part that contains element " + Num(firstElement + 1) +
         " can still move as a rigid body (slide or turn) under its kinematic conditions. Hold "
         "more nodes.";
}

void CheckTriangles(const TSolverInput& in) {
  const auto found = orvane::FirstMisshapenElement(MeshOf(in));
  if (!found)
    return;
  // Only the first three of the six nodes are named as corners; `found->Element` indexes
  // `in.Elements` from 0.
  const auto& nd = in.Elements[found->Element].Nodes;
  throw ESolverError(MisshapenTriangleMessage(static_cast<std::int64_t>(found->Element),
                                              {nd[0], nd[1], nd[2]}, found->Fault));
}

void CheckHeld(const TSolverInput& in) {
  if (const auto found = orvane::FirstUnheldPart(MeshOf(in)))
    throw ESolverError(UnheldPartMessage(static_cast<std::int64_t>(found->FirstElement)));
}

TSupports BuildSupports(const TSolverInput& in) {
  return SupportsOf(in.Nodes, in.Traction.Prescribed);
}

TSupports SupportsOf(const std::vector<TNode>& nodes, const std::vector<TPrescribed>& prescribed) {
  TSupports s;
  // Two slots per node, u at 2n and v at 2n + 1. Every value starts at 0, which is what a held
  // direction keeps when no prescribed line names its node.
  s.Held.assign(2 * nodes.size(), 0);
  s.Value.assign(2 * nodes.size(), 0.0);
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    s.Held[2 * n] = nodes[n].CodeX == 0;
    s.Held[2 * n + 1] = nodes[n].CodeY == 0;
  }
  // A value given for a free direction is stored as 0, not as given. A later line for the same
  // node overwrites an earlier one. `p.Node` must be a 0-based index below the node count.
  for (const TPrescribed& p : prescribed) {
    const auto n = static_cast<std::size_t>(p.Node);
    s.Value[2 * n] = s.Held[2 * n] ? p.X : 0.0;
    s.Value[2 * n + 1] = s.Held[2 * n + 1] ? p.Y : 0.0;
  }
  return s;
}

} // namespace orvanesolve
