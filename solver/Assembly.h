#pragma once
// The stiffness system K u = f assembled on PETSc, on one MPI rank or many.
// Every rank holds the whole (read) job; rows are owned by contiguous ranges
// of nodes, and rank r assembles the triangles whose first corner it owns.
// The stages run in this order: CreateSystem, AssembleTriangles,
// AddEdgeLoads, FinishAssembly. Each needs PETSc initialized and raises
// ESolverError when the linear algebra fails.

#include "solver/Elasticity.h"
#include "solver/JobChecks.h"
#include "solver/PetscObjects.h"
#include "solver/Progress.h"
#include "solver/SolverInput.h"

#include <cstdint>

namespace orvanesolve {

struct TOwnership {
  PetscInt First = 0; // first owned node
  PetscInt End = 0;   // one past the last owned node
  bool Owns(std::int32_t n) const { return n >= First && n < End; }
  PetscInt Count() const { return End - First; }
};

// A matrix of 2 x 2 node blocks, preallocated for the triangles that meet
// at each owned node, with its right-hand side f (zero) and solution u.
struct TStiffnessSystem {
  PetscInt Nodes = 0;
  TOwnership Own;
  TMat K;
  TVec F;
  TVec U;
};

void CreateSystem(const TSolverInput& in, TStiffnessSystem& system);

// Stiffness and body force of the owned triangles, with the held directions
// imposed (HeldDirections.h); a node that no triangle uses keeps its held
// value or stays at rest. Reports "assembling" as it goes.
void AssembleTriangles(const TSolverInput& in, TPlaneMode mode, const TSupports& supports,
                       TStiffnessSystem& system, TProgress& progress);

// The edge loads of data.tr0 on the free directions, added once (by rank 0).
void AddEdgeLoads(const TSolverInput& in, const TSupports& supports, TStiffnessSystem& system);

// Completes the exchange between ranks; K is then symmetric positive definite.
void FinishAssembly(TStiffnessSystem& system);

} // namespace orvanesolve
