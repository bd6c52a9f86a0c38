/*
 * Applies a full set of column and row divisions as one undoable change. They are checked first,
 * each row and then the grid they add up to, on a scratch model, so that a refusal leaves the
 * session's model untouched. Only then is the history step recorded and the grid lines, master
 * node grid, block spans and mesh rebuilt from the new divisions.
 */
#include "session/DivisionEdit.h"

#include "model/GridLines.h"
#include "model/InOutError.h"
#include "model/MeshRebuild.h"
#include "model/ProjectChecks.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvane::session {

namespace {

constexpr const char* kWhat = "Linear divisions";

// Level lines in one direction: 1 plus 2 per SubDivision step, so divisions of 2 and 3 give 1 + 4
// + 6 = 11. With no divisions, each column or row counts as one step: 3 columns give 7 lines.
double LineCount(const std::vector<TDivision>& divisions, std::int32_t count) {
  if (divisions.empty())
    return 2.0 * count + 1.0;
  double lines = 1.0;
  for (const TDivision& d : divisions)
    lines += 2.0 * d.SubDivision;
  return lines;
}

// Why a division of the grid named `direction` cannot be stored; empty when
// all can.
std::string FirstBadDivision(const std::vector<TDivision>& divisions, const char* direction) {
  for (std::size_t k = 0; k < divisions.size(); ++k) {
    std::string why;
    if (divisions[k].SubDivision < 1)
      why = "the SubDivision must be at least 1";
    else if (!std::isfinite(divisions[k].Length) || divisions[k].Length <= 0.0)
      why = "the Length must be larger than zero";
    if (!why.empty())
      return std::string(kInvalidDivisions) + "\nRow " + std::to_string(k + 1) + " of the " +
             direction + " direction divisions: " + why;
  }
  return {};
}

} // namespace

void CheckMeshCountable(const TModel& trial, const std::string& what) {
  const double nodes =
      LineCount(trial.XDivisions, trial.ncol) * LineCount(trial.YDivisions, trial.nrow);
  // The product is taken in doubles, so it cannot wrap: 50000 lines each way gives 2.5e9 nodes and
  // is refused.
  if (nodes > 2147483647.0)
    throw EProjectError(
        what + ": the mesh would have more nodes than node numbers can count (2147483647)");
}

TEditVerdict ApplyDivisions(TProjectSession& session, std::vector<TDivision> x,
                            std::vector<TDivision> y) {
  TModel& m = session.Model();
  // A size mismatch is the caller's error and raises, unlike bad values, which come back as a
  // refusal.
  if (x.size() != static_cast<std::size_t>(m.ncol) || y.size() != static_cast<std::size_t>(m.nrow))
    throw std::out_of_range("the divisions are not one per column and one per row");
  for (const auto& [divisions, direction] : {std::pair{&x, "X"}, std::pair{&y, "Y"}}) {
    if (std::string why = FirstBadDivision(*divisions, direction); !why.empty())
      return {.Refusal = std::move(why), .ForcesBoundaryEdit = false};
  }
  // Holds only the sizes and the new divisions, so the checks see the new grid while m keeps the
  // old one.
  TModel trial;
  trial.ncol = m.ncol;
  trial.nrow = m.nrow;
  trial.XDivisions = std::move(x);
  trial.YDivisions = std::move(y);
  RebuildGridLines(trial);
  try {
    CheckMeshCountable(trial, kWhat);
    CheckDivisions(trial, kWhat);
  } catch (const EProjectError& e) {
    return {.Refusal = e.what(), .ForcesBoundaryEdit = false};
  }
  // Recorded before any member of m changes, so the step holds the model as it was.
  session.BeginChange("Division edit");
  m.XDivisions = std::move(trial.XDivisions);
  m.YDivisions = std::move(trial.YDivisions);
  // Grid lines first, since the master nodes, block spans and mesh are rebuilt from them.
  RebuildGridLines(m);
  UpdateMasterNodeGrid(m);
  RebuildBlockSpans(m);
  RebuildMesh(m);
  session.MarkChanged();
  return {};
}

} // namespace orvane::session
