#pragma once
// The stiffness system K u = f assembled on PETSc, on one MPI rank or many.
// Rows are owned by contiguous ranges of nodes (LocalJob.h); every rank sums
// its own rows over the triangles that touch them, so nothing crosses ranks
// while assembling and the sums do not depend on the number of ranks.
// The stages run in this order: CreateSystem, AssembleTriangles,
// AddEdgeLoads, FinishAssembly. Each needs PETSc initialized and raises
// ESolverError when the linear algebra fails.

#include "solver/Elasticity.h"
#include "solver/JobChecks.h"
#include "solver/LocalJob.h"
#include "solver/PetscObjects.h"
#include "solver/Progress.h"
#include "solver/RankExchange.h"
#include "solver/SolverInput.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace orvanesolve {

struct TOwnership {
  PetscInt First = 0; // first owned node
  PetscInt End = 0;   // one past the last owned node
  bool Owns(std::int32_t n) const { return n >= First && n < End; }
  PetscInt Count() const { return End - First; }
};

// Storage for the assembly's large arrays. Fresh memory costs a kernel
// fault per small page at its first touch, more than the arithmetic done
// in it, so arrays of several megabytes ask for large pages.
void* AllocateLarge(std::size_t bytes); // std::free releases it
template <typename T> struct TLargePages {
  using value_type = T;
  TLargePages() = default;
  template <typename U> TLargePages(const TLargePages<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) { std::free(p); }
  friend bool operator==(const TLargePages&, const TLargePages&) { return true; }
};
template <typename T> using TLargeVector = std::vector<T, TLargePages<T>>;

// Per owned node, the local nodes it shares a triangle with, itself
// included (alone when no triangle uses it), in increasing block row: the
// nonzero 2 x 2 blocks of its two rows of K. Of each list, the first Below
// lie before the owned rows and the next Inside are owned. Kept from
// CreateSystem to FinishAssembly.
struct TNodePattern {
  TLargeVector<std::int64_t> Start; // per owned node into Neighbours, one more at the end
  TLargeVector<std::int32_t> Neighbours;
  TLargeVector<std::int32_t> Below;
  TLargeVector<std::int32_t> Inside;
};

// A matrix of 2 x 2 node blocks holding exactly the blocks of the triangles
// that meet at each owned node (all zero), with its right-hand side f
// (zero) and solution u.
struct TStiffnessSystem {
  PetscInt Nodes = 0;
  TOwnership Own;
  TNodePattern Pattern;
  TMat K;
  TVec F;
  TVec U;
};

void CreateSystem(const TLocalJob& job, TStiffnessSystem& system);

// Stiffness and body force on the owned rows, with the held directions
// imposed (HeldDirections.h; `supports` per local degree of freedom); an
// owned node that no triangle uses keeps its held value or stays at rest.
// Reports "assembling" as it goes.
void AssembleTriangles(const TLocalJob& job, TPlaneMode mode, const TSupports& supports,
                       TStiffnessSystem& system, TProgress& progress);

// The edge loads of data.tr0 on the owned free directions.
void AddEdgeLoads(const TLocalJob& job, const TSupports& supports, TStiffnessSystem& system);

// A scatter from a distributed vector of the system's layout to the
// directions of the local nodes of `job` (owned, then ghosts), into `here`.
void ScatterToLocal(const TLocalJob& job, Vec from, TVec& here, TScatter& scatter);

// Completes the exchange between ranks; K is then symmetric positive definite.
void FinishAssembly(TStiffnessSystem& system);

} // namespace orvanesolve
