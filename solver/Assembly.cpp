/*
 * Builds the stiffness system for six-node triangles with PETSc, summing each owned entry in place
 * in arrays that PETSc uses directly. CreateSystem derives every owned node's neighbour pattern
 * from the triangles that touch it, lays out the point rows in one or two compressed-row parts,
 * and creates K, U and F. AssembleTriangles then adds each triangle's stiffness and body load
 * straight into those parts through the pattern, and AddEdgeLoads adds edge forces to F by global
 * row. FinishAssembly comes last: it drops the pattern that the assembly needs and completes K and
 * F. ScatterToLocal builds the scatter that brings a global vector into the local node order.
 */
#include "solver/Assembly.h"

#include "solver/EdgeLoad.h"
#include "solver/HeldDirections.h"
#include "solver/Triangle6.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace orvanesolve {

// Requests of four 2 MiB pages or more are aligned to a page and rounded up to whole pages so that
// huge pages can be advised; smaller ones go to malloc. A request for 9 MiB becomes 10 MiB,
// aligned. Zero bytes are asked as one, so a null result only ever means failure. The memory is
// released with std::free.
void* AllocateLarge(std::size_t bytes) {
  constexpr std::size_t page = std::size_t{1} << 21;
  bytes = std::max<std::size_t>(bytes, 1);
  const bool large = bytes >= 4 * page;
  const std::size_t rounded = (bytes + page - 1) / page * page;
  void* data = large ? std::aligned_alloc(page, rounded) : std::malloc(bytes);
  if (data == nullptr)
    throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (large)
    madvise(data, rounded, MADV_HUGEPAGE); // advice only: small pages work too
#endif
  return data;
}

namespace {

// Owned triangles are numbered first and the halo after them: with 10 owned, index 12 is halo
// triangle 2.
const TElement& TouchingTriangle(const TLocalJob& job, std::size_t index) {
  const std::size_t owned = job.Elements.size();
  return index < owned ? job.Elements[index] : job.HaloElements[index - owned];
}

// The local nodes in increasing block row: the ghosts before the owned
// rows, the owned nodes, then the ghosts after them.
TLargeVector<std::int32_t> NodesByRow(const TLocalJob& job) {
  // The ghosts follow the owned nodes in increasing row; those before the owned rows are counted
  // until the first whose row reaches FirstRow, and `after` stops there.
  const auto all = static_cast<std::int32_t>(job.Nodes.size());
  const std::int32_t owned = job.Owned();
  std::int32_t after = owned;
  while (after < all && job.NodeRow[static_cast<std::size_t>(after)] < job.FirstRow)
    ++after;
  TLargeVector<std::int32_t> order;
  order.reserve(static_cast<std::size_t>(all));
  for (std::int32_t n = owned; n < after; ++n)
    order.push_back(n);
  for (std::int32_t n = 0; n < owned; ++n)
    order.push_back(n);
  for (std::int32_t n = after; n < all; ++n)
    order.push_back(n);
  return order;
}

// Visiting the column nodes in increasing block row and appending each to
// the rows it meets leaves every row sorted without sorting it; a marker
// per row keeps a column from being appended twice.
TNodePattern PatternOf(const TLocalJob& job) {
  const std::size_t all = job.Nodes.size();
  const auto owned = static_cast<std::size_t>(job.Owned());
  // Counting sort: slot n + 1 counts the triangles using node n, and the running sum turns the
  // counts into each node's range of `uses`.
  TLargeVector<std::int64_t> usesFrom(all + 1, 0);
  ForEachTouchingTriangle(job, [&](const TElement& e, std::int32_t, std::size_t) {
    for (std::int32_t n : e.Nodes)
      ++usesFrom[static_cast<std::size_t>(n) + 1];
  });
  for (std::size_t n = 0; n < all; ++n)
    usesFrom[n + 1] += usesFrom[n];
  TLargeVector<std::uint32_t> uses(static_cast<std::size_t>(usesFrom[all]));
  {
    // A write cursor per node, starting at each range's beginning.
    TLargeVector<std::int64_t> fill(usesFrom.begin(), usesFrom.end() - 1);
    ForEachTouchingTriangle(job, [&](const TElement& e, std::int32_t, std::size_t index) {
      for (std::int32_t n : e.Nodes)
        uses[static_cast<std::size_t>(fill[static_cast<std::size_t>(n)]++)] =
            static_cast<std::uint32_t>(index);
    });
  }
  const TLargeVector<std::int32_t> order = NodesByRow(job);
  // The column last appended to each owned row.
  TLargeVector<std::int32_t> lastColumn(owned, -1);
  const auto forEachRowOf = [&](std::int32_t column, auto&& visit) {
    const auto c = static_cast<std::size_t>(column);
    // A node no triangle uses meets only itself, and only an owned one has a row.
    if (usesFrom[c] == usesFrom[c + 1]) {
      if (c < owned)
        visit(c);
      return;
    }
    for (std::int64_t u = usesFrom[c]; u < usesFrom[c + 1]; ++u)
      for (std::int32_t n : TouchingTriangle(job, uses[static_cast<std::size_t>(u)]).Nodes) {
        const auto row = static_cast<std::size_t>(n);
        // All rows of one column are visited in one call, so a row already marked with this column
        // has it already.
        if (row < owned && lastColumn[row] != column) {
          lastColumn[row] = column;
          visit(row);
        }
      }
  };
  TNodePattern p;
  p.Start.assign(owned + 1, 0);
  // Two passes over the same visits: the first counts each row's columns, the prefix sum turns
  // them into row starts, and the second fills them.
  for (std::int32_t column : order)
    forEachRowOf(column, [&](std::size_t row) { ++p.Start[row + 1]; });
  for (std::size_t i = 0; i < owned; ++i)
    p.Start[i + 1] += p.Start[i];
  p.Neighbours.resize(static_cast<std::size_t>(p.Start[owned]));
  p.Below.assign(owned, 0);
  p.Inside.assign(owned, 0);
  TLargeVector<std::int64_t> fill(p.Start.begin(), p.Start.end() - 1);
  lastColumn.assign(owned, -1);
  for (std::int32_t column : order) {
    const bool inside = static_cast<std::size_t>(column) < owned;
    // Because the columns come ghosts-before, owned, ghosts-after, each row's neighbours lie in
    // that order: Below of them, then Inside, then the rest. The node itself is among them
    // wherever it is used.
    const bool below = !inside && job.NodeRow[static_cast<std::size_t>(column)] < job.FirstRow;
    forEachRowOf(column, [&](std::size_t row) {
      p.Neighbours[static_cast<std::size_t>(fill[row]++)] = column;
      p.Inside[row] += inside ? 1 : 0;
      p.Below[row] += below ? 1 : 0;
    });
  }
  return p;
}

// K's arrays are ours, handed to PETSc without a copy, and live as long
// as K.
template <typename T> struct TLargeArray {
  // Owns one block from AllocateLarge, freed with it.
  T* Data = nullptr;
  std::size_t Size = 0;
  TLargeArray() = default;
  TLargeArray(const TLargeArray&) = delete;
  TLargeArray& operator=(const TLargeArray&) = delete;
  ~TLargeArray() { std::free(Data); }
  void Allocate(std::size_t size) {
    Data = static_cast<T*>(AllocateLarge(size * sizeof(T)));
    Size = size;
  }
};

// Rows has one offset more than there are rows; each row's columns and values lie between two
// offsets.
struct TCompressedRows {
  TLargeArray<PetscInt> Rows;
  TLargeArray<PetscInt> Columns;
  TLargeArray<PetscScalar> Values;
  void Allocate(std::size_t rows, std::size_t entries) {
    Rows.Allocate(rows + 1);
    Columns.Allocate(entries);
    Values.Allocate(entries);
  }
};

struct TMatrixArrays {
  TCompressedRows Inside;  // the owned columns
  TCompressedRows Outside; // the others (several ranks only)
};

// Where the values of K's owned rows lie: on one rank all in one part; on
// several the owned columns in one part and the others in a second, each
// part's rows in increasing column as PETSc keeps them. Writing into the
// parts does not mark the whole matrix changed: FinishAssembly does.
class TRowStorage {
public:
  // On an MPIAIJ matrix the first part is the diagonal block of owned columns and the second the
  // off-diagonal block.
  TRowStorage(Mat k, const TNodePattern& pattern) : pattern_(pattern) {
    PetscBool parallel = PETSC_FALSE;
    ORVANE_PETSC(PetscObjectTypeCompare(reinterpret_cast<PetscObject>(k), MATMPIAIJ, &parallel));
    parts_[0].M = k;
    if (parallel)
      ORVANE_PETSC(MatMPIAIJGetSeqAIJ(k, &parts_[0].M, &parts_[1].M, nullptr));
    for (TPart& part : parts_)
      if (part.M != nullptr)
        part.Open();
    // The pattern handed to PETSc comes back unchanged, row by row.
    for (std::size_t i = 0; i + 1 < pattern.Start.size(); ++i) {
      const std::int64_t all = pattern.Start[i + 1] - pattern.Start[i];
      const std::int64_t inside = parallel ? pattern.Inside[i] : all;
      for (std::size_t r = 2 * i; r < 2 * i + 2; ++r)
        if (parts_[0].Length(r) != 2 * inside ||
            (parallel && parts_[1].Length(r) != 2 * (all - inside)))
          throw ESolverError("The stiffness matrix lost its pattern in the linear algebra.");
    }
    split_ = parallel;
  }
  TRowStorage(const TRowStorage&) = delete;
  TRowStorage& operator=(const TRowStorage&) = delete;

  // The u column of block `at` of point row 2 node + c (`at` counts the
  // node's neighbours); its v column follows.
  PetscScalar* Entry(std::size_t node, int c, std::int64_t at) const {
    // Unsplit, `at` is the place in the row directly. Split, the off-diagonal part holds the Below
    // columns then those after the owned ones, both in increasing column. With Below 2 and Inside
    // 3: `at` 0 and 1 are off-diagonal 0 and 1, `at` 2 to 4 diagonal 0 to 2, and `at` 5
    // off-diagonal 2.
    const std::size_t row = 2 * node + static_cast<std::size_t>(c);
    if (!split_)
      return parts_[0].RowValues(row) + 2 * at;
    const std::int64_t below = pattern_.Below[node];
    const std::int64_t inside = pattern_.Inside[node];
    if (at < below)
      return parts_[1].RowValues(row) + 2 * at;
    if (at < below + inside)
      return parts_[0].RowValues(row) + 2 * (at - below);
    return parts_[1].RowValues(row) + 2 * (at - inside);
  }

private:
  struct TPart {
    Mat M = nullptr;
    PetscScalar* Values = nullptr;
    const PetscInt* Rows = nullptr;
    const PetscInt* Columns = nullptr;
    PetscInt Count = 0;
    TPart() = default;
    TPart(const TPart&) = delete;
    TPart& operator=(const TPart&) = delete;
    // Only what Open obtained is given back: Values stays null if MatGetRowIJ failed first.
    ~TPart() {
      if (Values != nullptr)
        MatSeqAIJRestoreArray(M, &Values);
      if (Rows != nullptr) {
        PetscBool done = PETSC_FALSE;
        MatRestoreRowIJ(M, 0, PETSC_FALSE, PETSC_FALSE, &Count, &Rows, &Columns, &done);
      }
    }
    void Open() {
      PetscBool done = PETSC_FALSE;
      ORVANE_PETSC(MatGetRowIJ(M, 0, PETSC_FALSE, PETSC_FALSE, &Count, &Rows, &Columns, &done));
      if (done != PETSC_TRUE)
        throw ESolverError("The linear algebra did not show the stiffness matrix's rows.");
      ORVANE_PETSC(MatSeqAIJGetArray(M, &Values));
    }
    std::int64_t Length(std::size_t row) const {
      return static_cast<std::int64_t>(row) < Count ? Rows[row + 1] - Rows[row] : -1;
    }
    PetscScalar* RowValues(std::size_t row) const { return Values + Rows[row]; }
  };
  const TNodePattern& pattern_;
  std::array<TPart, 2> parts_;
  bool split_ = false;
};

// The owned part of a vector, indexed by local point row, for as long as the object lives.
class TLocalValues {
public:
  explicit TLocalValues(Vec v) : v_(v) { ORVANE_PETSC(VecGetArray(v_, &values_)); }
  ~TLocalValues() { VecRestoreArray(v_, &values_); }
  TLocalValues(const TLocalValues&) = delete;
  TLocalValues& operator=(const TLocalValues&) = delete;
  PetscScalar& operator[](std::size_t i) { return values_[i]; }

private:
  Vec v_;
  PetscScalar* values_ = nullptr;
};

} // namespace

void CreateSystem(const TLocalJob& job, TStiffnessSystem& system) {
  const auto nodes = static_cast<PetscInt>(job.NodeCount);
  system.Nodes = nodes;
  system.Own = {static_cast<PetscInt>(job.FirstRow), static_cast<PetscInt>(job.EndRow)};
  const PetscInt local = system.Own.Count();
  system.Pattern = PatternOf(job);
  const TNodePattern& p = system.Pattern;
  // Every neighbour block is four entries; the part offsets must fit PetscInt.
  if (4 * static_cast<std::int64_t>(p.Neighbours.size()) > PETSC_MAX_INT)
    throw ESolverError("The stiffness matrix has more entries on one rank than the linear "
                       "algebra can index.");
  // PETSc's point rows, two per node and two columns per block: the owned
  // columns (numbered from the first owned one) in one part, the others in
  // a second.
  const auto rows = 2 * static_cast<std::size_t>(local);
  std::int64_t inside = 0;
  for (std::int32_t count : p.Inside)
    inside += count;
  const auto outside = static_cast<std::int64_t>(p.Neighbours.size()) - inside;
  auto arrays = std::make_unique<TMatrixArrays>();
  arrays->Inside.Allocate(rows, static_cast<std::size_t>(4 * inside));
  // On one rank every neighbour is owned, so this part has no entries and is asked for one byte.
  arrays->Outside.Allocate(rows, static_cast<std::size_t>(4 * outside));
  PetscInt* inStart = arrays->Inside.Rows.Data;
  PetscInt* outStart = arrays->Outside.Rows.Data;
  inStart[0] = outStart[0] = 0;
  // Diagonal-block columns are numbered from the first owned point column. With owned rows 100 to
  // 199, firstColumn is 200: a neighbour in row 105 gives columns 10 and 11, one in row 50 gives
  // global columns 100 and 101.
  const PetscInt firstColumn = 2 * system.Own.First;
  for (std::size_t i = 0; i < static_cast<std::size_t>(local); ++i) {
    const std::int64_t below = p.Start[i] + p.Below[i];
    const std::int64_t above = below + p.Inside[i];
    for (std::size_t r = 2 * i; r < 2 * i + 2; ++r) {
      PetscInt* in = arrays->Inside.Columns.Data + inStart[r];
      PetscInt* out = arrays->Outside.Columns.Data + outStart[r];
      for (std::int64_t k = p.Start[i]; k < p.Start[i + 1]; ++k) {
        const auto n = static_cast<std::size_t>(p.Neighbours[static_cast<std::size_t>(k)]);
        const auto column = 2 * static_cast<PetscInt>(job.NodeRow[n]);
        if (k >= below && k < above) {
          *in++ = column - firstColumn;
          *in++ = column + 1 - firstColumn;
        } else {
          *out++ = column;
          *out++ = column + 1;
        }
      }
      inStart[r + 1] = static_cast<PetscInt>(in - arrays->Inside.Columns.Data);
      outStart[r + 1] = static_cast<PetscInt>(out - arrays->Outside.Columns.Data);
    }
  }
  // Zero first: the assembly only adds.
  std::fill_n(arrays->Inside.Values.Data, arrays->Inside.Values.Size, 0.0);
  std::fill_n(arrays->Outside.Values.Data, arrays->Outside.Values.Size, 0.0);
  Mat& k = system.K.Object;
  const auto n = static_cast<PetscInt>(rows);
  if (Ranks() == 1)
    ORVANE_PETSC(MatCreateSeqAIJWithArrays(PETSC_COMM_WORLD, n, n, inStart,
                                           arrays->Inside.Columns.Data, arrays->Inside.Values.Data,
                                           &k));
  else
    ORVANE_PETSC(MatCreateMPIAIJWithSplitArrays(
        PETSC_COMM_WORLD, n, n, 2 * nodes, 2 * nodes, inStart, arrays->Inside.Columns.Data,
        arrays->Inside.Values.Data, outStart, arrays->Outside.Columns.Data,
        arrays->Outside.Values.Data, &k));
  // The arrays stay alive as long as k.
  KeepWith(k, std::move(arrays));
  ORVANE_PETSC(MatSetBlockSizes(k, 2, 2));
  // An entry outside the pattern fails rather than moving K away from these arrays.
  ORVANE_PETSC(MatSetOption(k, MAT_NEW_NONZERO_ALLOCATION_ERR, PETSC_TRUE));
  ORVANE_PETSC(MatCreateVecs(k, &system.U.Object, &system.F.Object));
  ORVANE_PETSC(VecSet(system.F.Object, 0.0));
}

void AssembleTriangles(const TLocalJob& job, TPlaneMode mode, const TSupports& supports,
                       TStiffnessSystem& system, TProgress& progress) {
  // Only owned rows are written, so nothing is sent to other ranks at assembly.
  ORVANE_PETSC(MatSetOption(system.K.Object, MAT_NO_OFF_PROC_ENTRIES, PETSC_TRUE));
  const bool reports = Rank() == 0;
  const std::int32_t owned = job.Owned();
  const TNodePattern& pattern = system.Pattern;
  // How many triangle rows each owned node receives; a node with none has no stiffness.
  std::vector<std::int32_t> shares(static_cast<std::size_t>(owned), 0);
  const std::size_t ne = job.Elements.size() + job.HaloElements.size();
  std::size_t done = 0;
  TElementMatrix k{};
  TElementVector load{};
  std::vector<TMatrix3> d(job.Materials.size());
  for (std::size_t m = 0; m < d.size(); ++m)
    d[m] = ElasticityMatrix(job.Materials[m], mode);
  // Each owned entry of K and f is summed in place over the triangles in
  // the element file's order, one term per triangle, as adding the
  // triangles' rows one by one into the matrix would: K and f are then the
  // one-rank sums bit for bit.
  TRowStorage rows(system.K.Object, pattern);
  TLocalValues f(system.F.Object);
  ForEachTouchingTriangle(job, [&](const TElement& el, std::int32_t, std::size_t) {
    // Rank 0 reports every 65536 triangles.
    if (reports && (done & 0xFFFF) == 0)
      progress.Percent("assembling", static_cast<int>(100.0 * static_cast<double>(done) /
                                                      static_cast<double>(ne)));
    ++done;
    TTriangle6 t;
    for (int i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(el.Nodes[i]);
      t.X[i] = job.Nodes[n].X;
      t.Y[i] = job.Nodes[n].Y;
    }
    // Material numbers start at 1.
    const TMaterial& material = job.Materials[static_cast<std::size_t>(el.Material - 1)];
    ElementStiffness(t, d[static_cast<std::size_t>(el.Material - 1)], k);
    BodyForce(t, material.UnitWeight, load);
    // Held directions change the element's matrix and load before they are summed.
    HoldElementDirections(el.Nodes, supports, k, load);
    // Only the owned rows: each row's owner sums it over all its triangles.
    for (int r = 0; r < 6; ++r) {
      // The halo triangles are visited too, so each owned row gets every triangle that touches it,
      // and only its owner sums it.
      if (el.Nodes[r] >= owned)
        continue;
      const auto node = static_cast<std::size_t>(el.Nodes[r]);
      ++shares[node];
      const std::int32_t* first =
          &pattern.Neighbours[static_cast<std::size_t>(pattern.Start[node])];
      const std::int32_t* last =
          &pattern.Neighbours[0] + static_cast<std::size_t>(pattern.Start[node + 1]);
      std::array<std::int64_t, 6> at{};
      // The place of each element node in this row's neighbour list; every node of a triangle
      // touching the row is in it by the pattern's making.
      for (std::size_t j = 0; j < 6; ++j)
        at[j] = std::find(first, last, el.Nodes[j]) - first;
      for (int c = 0; c < 2; ++c) {
        const std::size_t from = static_cast<std::size_t>(2 * r + c);
        // The element matrix is 12 by 12, by rows; row 2r + c holds the u and v columns of node j
        // at 2j and 2j + 1.
        const double* kRow = &k[12 * from];
        for (std::size_t j = 0; j < 6; ++j) {
          PetscScalar* to = rows.Entry(node, c, at[j]);
          to[0] += kRow[2 * j];
          to[1] += kRow[2 * j + 1];
        }
        f[2 * node + static_cast<std::size_t>(c)] += load[from];
      }
    }
  });
  // A node that no triangle uses has no stiffness: it keeps its held value
  // or stays at rest.
  for (std::size_t i = 0; i < static_cast<std::size_t>(owned); ++i) {
    if (shares[i] > 0)
      continue;
    // The row of an unused node holds only itself, at place 0. An identity block with the held
    // value, or zero, on the right gives that value as the answer.
    PetscScalar* u = rows.Entry(i, 0, 0);
    PetscScalar* v = rows.Entry(i, 1, 0);
    u[0] += 1.0;
    u[1] += 0.0;
    v[0] += 0.0;
    v[1] += 1.0;
    f[2 * i] += supports.Value[2 * i];
    f[2 * i + 1] += supports.Value[2 * i + 1];
  }
}

// Edge forces go to F by global point row; VecSetValue keeps them until the vector assembly in
// FinishAssembly. Held directions and nodes owned by another rank get none.
void AddEdgeLoads(const TLocalJob& job, const TSupports& supports, TStiffnessSystem& system) {
  for (const TEdgeLoad& edge : job.EdgeLoads) {
    const std::array<double, 6> forces = EdgeForces(edge, job.Nodes);
    const std::array<std::int32_t, 3> at{edge.A, edge.M, edge.B};
    for (int i = 0; i < 6; ++i) {
      const std::int32_t node = at[static_cast<std::size_t>(i / 2)];
      const std::size_t dof = 2 * static_cast<std::size_t>(node) + static_cast<std::size_t>(i % 2);
      if (node >= job.Owned() || supports.Held[dof])
        continue;
      const PetscInt row =
          2 * static_cast<PetscInt>(job.NodeRow[static_cast<std::size_t>(node)]) + i % 2;
      ORVANE_PETSC(
          VecSetValue(system.F.Object, row, forces[static_cast<std::size_t>(i)], ADD_VALUES));
    }
  }
}

void ScatterToLocal(const TLocalJob& job, Vec from, TVec& here, TScatter& scatter) {
  const std::size_t nodes = job.Nodes.size();
  // Two point rows per local node, ghosts included: entry 2n of the local vector is the u of local
  // node n, 2n + 1 its v.
  std::vector<PetscInt> rows(2 * nodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    rows[2 * n] = 2 * static_cast<PetscInt>(job.NodeRow[n]);
    rows[2 * n + 1] = rows[2 * n] + 1;
  }
  TIs wanted;
  ORVANE_PETSC(ISCreateGeneral(PETSC_COMM_SELF, static_cast<PetscInt>(rows.size()), rows.data(),
                               PETSC_COPY_VALUES, &wanted.Object));
  ORVANE_PETSC(VecCreateSeq(PETSC_COMM_SELF, static_cast<PetscInt>(rows.size()), &here.Object));
  // Only creates the scatter; running it is left to the caller.
  ORVANE_PETSC(VecScatterCreate(from, wanted.Object, here.Object, nullptr, &scatter.Object));
}

void FinishAssembly(TStiffnessSystem& system) {
  // The values are in: the pattern would only add to the solve's memory.
  system.Pattern = TNodePattern{};
  ORVANE_PETSC(MatAssemblyBegin(system.K.Object, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(MatAssemblyEnd(system.K.Object, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(VecAssemblyBegin(system.F.Object));
  ORVANE_PETSC(VecAssemblyEnd(system.F.Object));
  // Marks K symmetric and positive definite for the solve.
  ORVANE_PETSC(MatSetOption(system.K.Object, MAT_SYMMETRIC, PETSC_TRUE));
  ORVANE_PETSC(MatSetOption(system.K.Object, MAT_SPD, PETSC_TRUE));
}

} // namespace orvanesolve
