#pragma once
// Before the solver input is written: the solver's own checks run on the
// model, so that a job the solver would refuse is refused here, with the
// whole reason in the model's terms (blocks, material numbers, the codes iu
// and iv of the boundary editor) and what to change.

#include "analysis/MaterialFault.h"
#include "model/Model.h"

#include <string>

namespace orvane::session {

struct TAnalysisCheck {
  // Empty when the solver would accept the model.
  std::string Refusal;

  bool Passed() const { return Refusal.empty(); }
};

// Materials first (their elastic values, then their strengths), then the
// shapes of the triangles, then whether every part of the structure is
// held: the solver's order, so the first fault named is the one the solver
// would name. A model without existing blocks passes: the solver gets an
// empty problem.
TAnalysisCheck CheckAnalysis(const TModel& m, TPlaneMode mode);

} // namespace orvane::session
