#pragma once
// The linear division editor's apply step: new SubDivision and Length of
// every master grid column and row, with the grid lines, the master nodes'
// numbering and unshaped coordinates, the block spans and the mesh that
// follow from them.

#include "model/Model.h"
#include "session/EditVerdict.h"
#include "session/ProjectSession.h"

#include <string>
#include <vector>

namespace orvane::session {

// Refuses, as EProjectError named by `what`, a grid of sub-element level
// lines (from the divisions, or at least two per column and row when there
// are none) whose node count no 32-bit number holds. Counted in doubles,
// before the model's own checks multiply the counts.
void CheckMeshCountable(const TModel& trial, const std::string& what);

inline constexpr const char* kInvalidDivisions = "Invalid Inputs";

// Refused first, with kInvalidDivisions and a second line naming the first
// such row: a SubDivision below 1 or a Length that is not a finite real
// larger than zero. Divisions that each are positive can still add up to a mesh that no
// project could hold, or fail the model's division checks; those are
// refused as an opened project would be, with the model untouched. There is
// one division per column (`x`) and per row (`y`); the sizes stay.
TEditVerdict ApplyDivisions(TProjectSession& session, std::vector<TDivision> x,
                            std::vector<TDivision> y);

} // namespace orvane::session
