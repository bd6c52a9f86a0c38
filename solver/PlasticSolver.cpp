#include "solver/PlasticSolver.h"

#include "solver/Elasticity.h"
#include "solver/PlasticResults.h"
#include "solver/SafetySearch.h"
#include "solver/SolverError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace orvanesolve {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// A triangle this rank evaluates: its first corner is the rank's.
struct TOwnedElement {
  std::int32_t Material = 0; // 0-based
  std::array<PetscInt, 6> Blocks{};
  std::array<PetscInt, 12> Rows{};    // of the distributed system
  std::array<std::size_t, 12> Dofs{}; // local
  TTriangleGeometry Geometry{};
};

// Every yielding material flows along the normal of its surface (psi = phi;
// the strength reduction keeps them equal). Elastic materials do not count.
bool AssociatedFlow(const std::vector<TMaterial>& materials) {
  for (const TMaterial& m : materials)
    if (m.Strength.Model == 1 && m.Strength.DilatancyAngle < m.Strength.FrictionAngle)
      return false;
  return true;
}

class TQuiet : public TProgress {
public:
  TQuiet() : TProgress(false) {}
};

} // namespace

std::string LoadFactorText(double loadFactor) {
  // Never more than was reached: cut, not rounded, to 4 decimals.
  return ShortReal(std::floor(loadFactor * 1e4 + 1e-6) / 1e4);
}

struct TPlasticSolver::TImpl {
  const TLocalJob& Job;
  const TSupports& Supports; // per local direction
  TTangentSolve Way;
  TPathLimits Limits;
  // Elastic stiffness: the preconditioner, and the diagonal that held rows
  // keep in the tangent, so both matrices agree there.
  TStiffnessSystem Elastic;
  // Tangent; F is the external load at L = 1 (free directions only), U the
  // Newton correction.
  TStiffnessSystem Tangent;
  TVec Internal, Residual, Here;
  TScatter ToHere; // the owned and ghost directions of the correction
  TKsp Ksp;
  std::vector<TOwnedElement> Elements;
  // Per owned direction: the elastic diagonal where the row is held (or its
  // node belongs to no triangle), 0 elsewhere.
  std::vector<double> FixedDiagonal;
  std::vector<unsigned char> Passive; // every local direction: held or without a triangle
  std::vector<TMatrix3> D;
  std::vector<TMohrCoulombMaterial> Strength;
  std::vector<TPointState> Start, Trial;
  std::vector<TMatrix3> Tangents;
  std::vector<double> U, Du, LastDu, LastCorrection;
  long LinearIterations = 0;
  // -plastic_monitor: every Newton iteration on standard error, as
  // -ksp_monitor shows the Krylov iterations.
  bool Monitor = false;
  double ApexStiffness = 1e-3;

  TImpl(const TLocalJob& job, const TSupports& supports, TTangentSolve way, TPathLimits limits)
      : Job(job), Supports(supports), Way(way), Limits(limits) {}

  void SetUp();
  void SetStrength(double factor);
  void Evaluate();
  // Points per return kind in the last Evaluate (elastic, plane, right
  // edge, left edge, apex), for -plastic_monitor.
  std::array<long, 5> Kinds{};
  // The residual (free directions) into Residual; returns its norm and the
  // norm it is measured against.
  std::pair<double, double> FormResidual(double loadFactor);
  void AssembleTangent();
  bool SolveCorrection();
  // One step to equilibrium under `loadFactor` times the loads: the held
  // directions move by `heldShare` of their values, the free ones start
  // from `extrapolation` times the last step's increment.
  bool Step(double loadFactor, double heldShare, double extrapolation,
            std::vector<double>& residuals, int& used);
  // After a converged step: the new start.
  void Accept(double loadFactor);
  // The largest |(u, v)| of the last converged state.
  double LargestDisplacement() const;
};

void TPlasticSolver::TImpl::SetUp() {
  TQuiet quiet;
  CreateSystem(Job, Elastic);
  AssembleTriangles(Job, TPlaneMode::Strain, Supports, Elastic, quiet);
  FinishAssembly(Elastic);
  CreateSystem(Job, Tangent);

  const std::size_t dofs = 2 * Job.Nodes.size();
  Passive.assign(dofs, 1);
  ForEachTouchingTriangle(Job, [&](const TElement& e, std::int32_t, std::size_t) {
    for (std::int32_t n : e.Nodes) {
      Passive[2 * static_cast<std::size_t>(n)] = 0;
      Passive[2 * static_cast<std::size_t>(n) + 1] = 0;
    }
  });
  for (std::size_t i = 0; i < dofs; ++i)
    if (Supports.Held[i])
      Passive[i] = 1;

  for (const TElement& el : Job.Elements) {
    TOwnedElement o;
    o.Material = el.Material - 1;
    TTriangle6 t;
    for (std::size_t i = 0; i < 6; ++i) {
      const auto n = static_cast<std::size_t>(el.Nodes[i]);
      t.X[i] = Job.Nodes[n].X;
      t.Y[i] = Job.Nodes[n].Y;
      o.Blocks[i] = static_cast<PetscInt>(Job.NodeRow[n]);
      o.Dofs[2 * i] = 2 * n;
      o.Dofs[2 * i + 1] = 2 * n + 1;
      o.Rows[2 * i] = 2 * o.Blocks[i];
      o.Rows[2 * i + 1] = 2 * o.Blocks[i] + 1;
    }
    o.Geometry = IntegrationGeometry(t);
    Elements.push_back(o);
  }

  // The external load at L = 1 on the free directions: weight, edge loads.
  TElementVector f{};
  for (const TOwnedElement& o : Elements) {
    TTriangle6 t;
    for (std::size_t i = 0; i < 6; ++i) {
      const TNode& node = Job.Nodes[o.Dofs[2 * i] / 2];
      t.X[i] = node.X;
      t.Y[i] = node.Y;
    }
    BodyForce(t, Job.Materials[static_cast<std::size_t>(o.Material)].UnitWeight, f);
    for (std::size_t i = 0; i < 12; ++i)
      if (Supports.Held[o.Dofs[i]])
        f[i] = 0.0;
    ORVANE_PETSC(VecSetValues(Tangent.F.Object, 12, o.Rows.data(), f.data(), ADD_VALUES));
  }
  AddEdgeLoads(Job, Supports, Tangent);
  ORVANE_PETSC(VecAssemblyBegin(Tangent.F.Object));
  ORVANE_PETSC(VecAssemblyEnd(Tangent.F.Object));

  TVec diagonal;
  ORVANE_PETSC(VecDuplicate(Tangent.F.Object, &diagonal.Object));
  ORVANE_PETSC(MatGetDiagonal(Elastic.K.Object, diagonal.Object));
  FixedDiagonal.assign(2 * static_cast<std::size_t>(Job.Owned()), 0.0);
  const PetscScalar* d = nullptr;
  ORVANE_PETSC(VecGetArrayRead(diagonal.Object, &d));
  for (std::size_t i = 0; i < FixedDiagonal.size(); ++i)
    if (Passive[i])
      FixedDiagonal[i] = d[i];
  ORVANE_PETSC(VecRestoreArrayRead(diagonal.Object, &d));

  ORVANE_PETSC(VecDuplicate(Tangent.F.Object, &Internal.Object));
  ORVANE_PETSC(VecDuplicate(Tangent.F.Object, &Residual.Object));
  ScatterToLocal(Job, Tangent.U.Object, Here, ToHere);

  D.resize(Job.Materials.size());
  for (std::size_t m = 0; m < D.size(); ++m)
    D[m] = ElasticityMatrix(Job.Materials[m], TPlaneMode::Strain);

  ORVANE_PETSC(KSPCreate(PETSC_COMM_WORLD, &Ksp.Object));
  KSP ksp = Ksp.Object;
  PC pc = nullptr;
  ORVANE_PETSC(KSPGetPC(ksp, &pc));
  if (Way == TTangentSolve::Direct) {
    ORVANE_PETSC(KSPSetOperators(ksp, Tangent.K.Object, Tangent.K.Object));
    ORVANE_PETSC(KSPSetType(ksp, KSPPREONLY));
    // With associated flow the consistent tangent is symmetric and positive
    // semi-definite (the return is a projection in the energy norm), and
    // singular only where a mechanism has formed, which Newton then reports
    // as a failed step. A factorization of half the matrix without pivoting
    // took 0.20 s on the bench slope against 0.29 s for the LU; with
    // pivoting (symmetric indefinite) it took as long as the LU.
    if (AssociatedFlow(Job.Materials)) {
      ORVANE_PETSC(MatSetOption(Tangent.K.Object, MAT_SYMMETRIC, PETSC_TRUE));
      ORVANE_PETSC(MatSetOption(Tangent.K.Object, MAT_SYMMETRY_ETERNAL, PETSC_TRUE));
      ORVANE_PETSC(MatSetOption(Tangent.K.Object, MAT_SPD, PETSC_TRUE));
      ORVANE_PETSC(MatSetOption(Tangent.K.Object, MAT_SPD_ETERNAL, PETSC_TRUE));
      ORVANE_PETSC(PCSetType(pc, PCCHOLESKY));
    } else {
      ORVANE_PETSC(PCSetType(pc, PCLU));
    }
    ORVANE_PETSC(PCFactorSetMatSolverType(pc, MATSOLVERMUMPS));
  } else {
    ORVANE_PETSC(KSPSetOperators(ksp, Tangent.K.Object, Elastic.K.Object));
    ORVANE_PETSC(KSPSetType(ksp, KSPGMRES));
    ORVANE_PETSC(KSPGMRESSetRestart(ksp, 100));
    // Right preconditioning: GMRES then minimizes the true residual.
    ORVANE_PETSC(KSPSetPCSide(ksp, PC_RIGHT));
    ORVANE_PETSC(KSPSetNormType(ksp, KSP_NORM_UNPRECONDITIONED));
    ORVANE_PETSC(KSPSetTolerances(ksp, 1e-10, 1e-300, PETSC_DEFAULT, 1000));
    ORVANE_PETSC(PCSetType(pc, PCCHOLESKY));
    ORVANE_PETSC(PCFactorSetMatSolverType(pc, MATSOLVERMUMPS));
  }
  ORVANE_PETSC(KSPSetFromOptions(ksp));
  PetscBool monitor = PETSC_FALSE;
  ORVANE_PETSC(PetscOptionsHasName(nullptr, nullptr, "-plastic_monitor", &monitor));
  Monitor = monitor == PETSC_TRUE && Rank() == 0;
  PetscReal apex = ApexStiffness;
  PetscBool given = PETSC_FALSE;
  ORVANE_PETSC(PetscOptionsGetReal(nullptr, nullptr, "-plastic_apex_stiffness", &apex, &given));
  ApexStiffness = apex;
  PetscBool extrapolate = Limits.Extrapolate ? PETSC_TRUE : PETSC_FALSE;
  ORVANE_PETSC(PetscOptionsGetBool(nullptr, nullptr, "-plastic_extrapolate", &extrapolate, &given));
  Limits.Extrapolate = extrapolate == PETSC_TRUE;
  // The path's limits, for whoever needs to study a hard job.
  PetscInt maxIterations = Limits.MaxIterations;
  ORVANE_PETSC(PetscOptionsGetInt(nullptr, nullptr, "-plastic_max_it", &maxIterations, &given));
  Limits.MaxIterations = static_cast<int>(std::max<PetscInt>(1, maxIterations));
  PetscInt easy = Limits.EasyIterations;
  ORVANE_PETSC(PetscOptionsGetInt(nullptr, nullptr, "-plastic_easy_it", &easy, &given));
  Limits.EasyIterations = static_cast<int>(std::max<PetscInt>(0, easy));
  PetscReal tolerance = Limits.Tolerance;
  ORVANE_PETSC(PetscOptionsGetReal(nullptr, nullptr, "-plastic_rtol", &tolerance, &given));
  if (tolerance > 0.0)
    Limits.Tolerance = tolerance;
  PetscReal firstStep = Limits.FirstStep;
  ORVANE_PETSC(PetscOptionsGetReal(nullptr, nullptr, "-plastic_first_step", &firstStep, &given));
  if (firstStep > 0.0 && firstStep <= 1.0)
    Limits.FirstStep = firstStep;
  Start.assign(3 * Elements.size(), TPointState{});
  Trial = Start;
  Tangents.assign(3 * Elements.size(), TMatrix3{});
}

void TPlasticSolver::TImpl::SetStrength(double factor) {
  Strength.assign(Job.Materials.size(), TMohrCoulombMaterial{});
  for (std::size_t m = 0; m < Job.Materials.size(); ++m) {
    const TMaterial& mat = Job.Materials[m];
    TMohrCoulombMaterial& s = Strength[m];
    s.E = mat.Elastic;
    s.Nu = mat.PossionRate;
    s.Cohesion = mat.Strength.Cohesion / factor;
    s.Phi = std::atan(std::tan(mat.Strength.FrictionAngle * kRadiansPerDegree) / factor);
    s.Psi = std::min(std::atan(std::tan(mat.Strength.DilatancyAngle * kRadiansPerDegree) / factor),
                     s.Phi);
  }
}

void TPlasticSolver::TImpl::Evaluate() {
  ORVANE_PETSC(VecSet(Internal.Object, 0.0));
  Kinds.fill(0);
  for (std::size_t k = 0; k < Elements.size(); ++k) {
    const TOwnedElement& o = Elements[k];
    TElementVector ue{};
    for (std::size_t i = 0; i < 12; ++i)
      ue[i] = Du[o.Dofs[i]];
    const auto m = static_cast<std::size_t>(o.Material);
    const bool yields = Job.Materials[m].Strength.Model == 1;
    TElementVector fe{};
    for (std::size_t p = 0; p < 3; ++p) {
      const TPointGeometry& g = o.Geometry[p];
      const std::array<double, 3> de = PointStrain(g, ue);
      const TPointState& start = Start[3 * k + p];
      TPointState& trial = Trial[3 * k + p];
      if (yields) {
        const TPointUpdate up = UpdateMohrCoulomb(Strength[m], start, de);
        trial = up.State;
        Tangents[3 * k + p] = up.Tangent;
        ++Kinds[static_cast<std::size_t>(up.Kind)];
        if (up.Kind == TReturn::Apex) {
          // The apex carries nothing more in any direction; a tangent of
          // zero there leaves whole regions without stiffness and the
          // Newton corrections without bound. A small part of D keeps them
          // finite at the price of a slower last approach there.
          for (std::size_t c = 0; c < 9; ++c)
            Tangents[3 * k + p][c] = ApexStiffness * D[m][c];
        }
      } else {
        const TMatrix3& d = D[m];
        const double dsx = d[0] * de[0] + d[1] * de[1] + d[2] * de[2];
        const double dsy = d[3] * de[0] + d[4] * de[1] + d[5] * de[2];
        const double dtxy = d[6] * de[0] + d[7] * de[1] + d[8] * de[2];
        trial = start;
        trial.Stress[0] += dsx;
        trial.Stress[1] += dsy;
        trial.Stress[2] += Job.Materials[m].PossionRate * (dsx + dsy);
        trial.Stress[3] += dtxy;
        Tangents[3 * k + p] = d;
      }
      AddPointForce(g, {trial.Stress[0], trial.Stress[1], trial.Stress[3]}, fe);
    }
    ORVANE_PETSC(VecSetValues(Internal.Object, 12, o.Rows.data(), fe.data(), ADD_VALUES));
  }
  ORVANE_PETSC(VecAssemblyBegin(Internal.Object));
  ORVANE_PETSC(VecAssemblyEnd(Internal.Object));
}

std::pair<double, double> TPlasticSolver::TImpl::FormResidual(double loadFactor) {
  const PetscScalar* fext = nullptr;
  const PetscScalar* fint = nullptr;
  PetscScalar* r = nullptr;
  ORVANE_PETSC(VecGetArrayRead(Tangent.F.Object, &fext));
  ORVANE_PETSC(VecGetArrayRead(Internal.Object, &fint));
  ORVANE_PETSC(VecGetArray(Residual.Object, &r));
  // Sums of squares: residual, load, reactions.
  std::array<double, 3> local{0.0, 0.0, 0.0};
  const auto n = 2 * static_cast<std::size_t>(Job.Owned());
  for (std::size_t i = 0; i < n; ++i) {
    if (Passive[i]) {
      r[i] = 0.0;
      local[2] += fint[i] * fint[i];
      continue;
    }
    const double load = loadFactor * fext[i];
    r[i] = load - fint[i];
    local[0] += r[i] * r[i];
    local[1] += load * load;
  }
  ORVANE_PETSC(VecRestoreArray(Residual.Object, &r));
  ORVANE_PETSC(VecRestoreArrayRead(Internal.Object, &fint));
  ORVANE_PETSC(VecRestoreArrayRead(Tangent.F.Object, &fext));
  std::array<double, 3> sum{};
  ORVANE_PETSC(MPI_Allreduce(local.data(), sum.data(), 3, MPI_DOUBLE, MPI_SUM, PETSC_COMM_WORLD) ==
                       MPI_SUCCESS
                   ? 0
                   : PETSC_ERR_MPI);
  return {std::sqrt(sum[0]), std::sqrt(std::max(sum[1], sum[2]))};
}

void TPlasticSolver::TImpl::AssembleTangent() {
  Mat kt = Tangent.K.Object;
  ORVANE_PETSC(MatZeroEntries(kt));
  TElementMatrix k{};
  for (std::size_t e = 0; e < Elements.size(); ++e) {
    const TOwnedElement& o = Elements[e];
    k.fill(0.0);
    for (std::size_t p = 0; p < 3; ++p)
      AddPointStiffness(o.Geometry[p], Tangents[3 * e + p], k);
    for (std::size_t j = 0; j < 12; ++j) {
      if (!Supports.Held[o.Dofs[j]])
        continue;
      for (std::size_t i = 0; i < 12; ++i) {
        k[12 * i + j] = 0.0;
        k[12 * j + i] = 0.0;
      }
    }
    ORVANE_PETSC(
        MatSetValuesBlocked(kt, 6, o.Blocks.data(), 6, o.Blocks.data(), k.data(), ADD_VALUES));
  }
  const PetscInt first = 2 * Tangent.Own.First;
  for (std::size_t i = 0; i < FixedDiagonal.size(); ++i)
    if (FixedDiagonal[i] != 0.0) {
      const PetscInt row = first + static_cast<PetscInt>(i);
      ORVANE_PETSC(MatSetValue(kt, row, row, FixedDiagonal[i], ADD_VALUES));
    }
  ORVANE_PETSC(MatAssemblyBegin(kt, MAT_FINAL_ASSEMBLY));
  ORVANE_PETSC(MatAssemblyEnd(kt, MAT_FINAL_ASSEMBLY));
}

bool TPlasticSolver::TImpl::SolveCorrection() {
  // A tangent the factorization finds singular, or a Krylov solve that
  // stalls, fails this iteration only: the step is then retried smaller.
  if (KSPSolve(Ksp.Object, Residual.Object, Tangent.U.Object) != 0)
    return false;
  KSPConvergedReason reason = KSP_CONVERGED_ITERATING;
  ORVANE_PETSC(KSPGetConvergedReason(Ksp.Object, &reason));
  PetscInt its = 0;
  ORVANE_PETSC(KSPGetIterationNumber(Ksp.Object, &its));
  LinearIterations += its;
  if (reason < 0)
    return false;
  Vec u = Tangent.U.Object;
  ORVANE_PETSC(VecScatterBegin(ToHere.Object, u, Here.Object, INSERT_VALUES, SCATTER_FORWARD));
  ORVANE_PETSC(VecScatterEnd(ToHere.Object, u, Here.Object, INSERT_VALUES, SCATTER_FORWARD));
  const PetscScalar* d = nullptr;
  ORVANE_PETSC(VecGetArrayRead(Here.Object, &d));
  bool finite = true;
  LastCorrection.resize(Du.size());
  for (std::size_t i = 0; i < Du.size(); ++i) {
    LastCorrection[i] = d[i];
    Du[i] += d[i];
    finite = finite && std::isfinite(d[i]);
  }
  ORVANE_PETSC(VecRestoreArrayRead(Here.Object, &d));
  return finite;
}

bool TPlasticSolver::TImpl::Step(double loadFactor, double heldShare, double extrapolation,
                                 std::vector<double>& residuals, int& used) {
  residuals.clear();
  const double to = loadFactor;
  const double scale = Limits.Extrapolate ? extrapolation : 0.0;
  for (std::size_t i = 0; i < Du.size(); ++i)
    Du[i] = Supports.Held[i] ? heldShare * Supports.Value[i] : scale * LastDu[i];
  double previous = 0.0;
  double alpha = 1.0;
  for (int it = 0;; ++it) {
    Evaluate();
    const auto [norm, reference] = FormResidual(to);
    const double ratio = reference > 0.0 ? norm / reference : norm;
    // A correction that raised the residual is cut back (halved, at most
    // three times) before the next tangent: the return switching between
    // the plane, the edges and the apex makes full steps overshoot.
    if (it > 0 && std::isfinite(norm) && norm > previous && alpha > 0.2) {
      alpha *= 0.5;
      for (std::size_t i = 0; i < Du.size(); ++i)
        Du[i] -= alpha * LastCorrection[i];
      --it;
      continue;
    }
    residuals.push_back(ratio);
    if (Monitor)
      std::fprintf(stderr,
                   "newton load %.17g iteration %d residual %.6e krylov %ld returns %ld %ld %ld "
                   "%ld %ld\n",
                   to, it, ratio, LinearIterations, Kinds[0], Kinds[1], Kinds[2], Kinds[3],
                   Kinds[4]);
    previous = norm;
    alpha = 1.0;
    if (!std::isfinite(norm))
      return false;
    if (norm <= Limits.Tolerance * reference)
      return true;
    if (static_cast<int>(residuals.size()) > Limits.MaxIterations)
      return false;
    // Newton near its answer falls fast; two rises in a row, or a residual
    // far above the best one seen, mean this step is too long.
    const std::size_t k = residuals.size() - 1;
    if (k >= 2 && residuals[k] > residuals[k - 1] && residuals[k - 1] > residuals[k - 2])
      return false;
    if (k >= 1 && residuals[k] > 1e3 * *std::min_element(residuals.begin(), residuals.end()))
      return false;
    AssembleTangent();
    ++used;
    if (!SolveCorrection())
      return false;
  }
}

TPlasticSolver::TPlasticSolver(const TLocalJob& job, const TSupports& supports, TTangentSolve way,
                               TPathLimits limits)
    : job_(job), impl_(std::make_unique<TImpl>(job, supports, way, limits)) {
  impl_->SetUp();
}

TPlasticSolver::~TPlasticSolver() = default;

TPathResult TPlasticSolver::Run(double factor, TProgress& progress, bool reportSteps) {
  TImpl& s = *impl_;
  s.SetStrength(factor);
  const std::size_t dofs = 2 * job_.Nodes.size();
  s.U.assign(dofs, 0.0);
  s.Du.assign(dofs, 0.0);
  s.LastDu.assign(dofs, 0.0);
  std::fill(s.Start.begin(), s.Start.end(), TPointState{});
  s.LinearIterations = 0;
  TPathResult r;
  double load = 0.0;
  double step = s.Limits.FirstStep;
  double lastStep = 0.0;
  std::vector<double> residuals;
  while (load < 1.0) {
    double to = std::min(1.0, load + step);
    // No sliver of a step left at the end.
    if (1.0 - to < s.Limits.SmallestStep)
      to = 1.0;
    int used = 0;
    const bool converged =
        s.Step(to, to - load, lastStep > 0.0 ? (to - load) / lastStep : 0.0, residuals, used);
    r.Iterations += used;
    if (!converged) {
      step = 0.5 * (to - load);
      if (step < s.Limits.SmallestStep)
        break;
      continue;
    }
    s.Accept(to);
    lastStep = to - load;
    load = to;
    ++r.Steps;
    r.LastStepResiduals = residuals;
    if (reportSteps)
      progress.Stage("load factor " + LoadFactorText(load));
    if (used <= s.Limits.EasyIterations)
      step = s.Limits.GrowFactor * lastStep;
    else
      step = lastStep;
  }
  r.Converged = load >= 1.0;
  r.LoadFactor = load;
  r.LinearIterations = s.LinearIterations;
  r.LargestDisplacement = s.LargestDisplacement();
  return r;
}

double TPlasticSolver::TImpl::LargestDisplacement() const {
  double largest = 0.0;
  for (std::size_t n = 0; n < static_cast<std::size_t>(Job.Owned()); ++n)
    largest = std::max(largest, std::hypot(U[2 * n], U[2 * n + 1]));
  double all = 0.0;
  CheckMpi(MPI_Allreduce(&largest, &all, 1, MPI_DOUBLE, MPI_MAX, PETSC_COMM_WORLD));
  return all;
}

void TPlasticSolver::TImpl::Accept(double loadFactor) {
  std::swap(Start, Trial);
  for (std::size_t i = 0; i < U.size(); ++i) {
    LastDu[i] = Supports.Held[i] ? 0.0 : Du[i];
    U[i] = Supports.Held[i] ? loadFactor * Supports.Value[i] : U[i] + Du[i];
  }
}

TPathResult TPlasticSolver::Reduce(const TState& from, double fromFactor, double toFactor,
                                   double smallestStep, TProgress& progress, bool reportSteps) {
  TImpl& s = *impl_;
  s.U = from.U;
  s.Start = from.Points;
  s.Trial = from.Points;
  s.Du.assign(s.U.size(), 0.0);
  s.LastDu.assign(s.U.size(), 0.0);
  s.LinearIterations = 0;
  TPathResult r;
  r.LoadFactor = 1.0;
  r.ReachedFactor = fromFactor;
  // Steps in the divisor itself: the whole way first, halved when Newton
  // fails, grown after easy steps, as the load path. Every divisor reached
  // is a multiple of 1e-4, so the search can take it as a bracket's end.
  double at = fromFactor, step = toFactor - fromFactor, lastStep = 0.0;
  std::vector<double> residuals;
  while (at < toFactor) {
    double to = toFactor - (at + step) < smallestStep ? toFactor : RoundFactor(at + step);
    if (to <= at)
      break;
    s.SetStrength(to);
    int used = 0;
    const bool converged =
        s.Step(1.0, 0.0, lastStep > 0.0 ? (to - at) / lastStep : 0.0, residuals, used);
    r.Iterations += used;
    if (!converged) {
      step = 0.5 * (to - at);
      if (step < smallestStep)
        break;
      continue;
    }
    s.Accept(1.0);
    lastStep = to - at;
    at = to;
    ++r.Steps;
    r.ReachedIterations = r.Iterations;
    r.LastStepResiduals = residuals;
    r.ReachedFactor = at;
    if (reportSteps)
      progress.Stage("strength divided by " + ShortReal(at));
    step = used <= s.Limits.EasyIterations ? s.Limits.GrowFactor * lastStep : lastStep;
  }
  r.Converged = at >= toFactor;
  r.LinearIterations = s.LinearIterations;
  r.LargestDisplacement = s.LargestDisplacement();
  return r;
}

TPlasticSolver::TState TPlasticSolver::Keep() const {
  return {impl_->U, impl_->Start};
}

std::vector<double> TPlasticSolver::ResultRows(const TState& state) const {
  // The halo triangles' points come from the ranks that own them.
  using TThree = std::array<TPointState, 3>;
  const std::vector<std::int32_t>& numbers = job_.HaloElementNumber;
  const std::vector<TThree> halo =
      AskOwners<TThree>(numbers, job_.HaloOwner, [&](std::int32_t number) {
        const auto at = static_cast<std::size_t>(
            std::lower_bound(job_.ElementNumber.begin(), job_.ElementNumber.end(), number) -
            job_.ElementNumber.begin());
        return TThree{state.Points[3 * at], state.Points[3 * at + 1], state.Points[3 * at + 2]};
      });
  std::vector<TPointState> points = state.Points;
  for (const TThree& three : halo)
    points.insert(points.end(), three.begin(), three.end());
  return PlasticNodalResults(job_, state.U, points);
}

std::int64_t TPlasticSolver::YieldedPoints(const TState& state) const {
  std::int64_t mine = 0;
  for (const TPointState& p : state.Points)
    if (p.EquivalentPlasticStrain > 0.0)
      ++mine;
  std::int64_t all = 0;
  ORVANE_PETSC(MPI_Allreduce(&mine, &all, 1, MPI_INT64_T, MPI_SUM, PETSC_COMM_WORLD) == MPI_SUCCESS
                   ? 0
                   : PETSC_ERR_MPI);
  return all;
}

} // namespace orvanesolve
