#pragma once
// The numbers of cell and edit-box texts that GridVet has already accepted.
// GridVet takes only texts that these conversions read, so they do not
// fail; should one ever fail, it raises rather than store a made-up value.

#include "model/Model.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::editors {

std::int32_t IntegerOfText(std::string_view text);
double RealOfText(std::string_view text);

// Refuses, as EProjectError named by `what`, a grid of sub-element level
// lines (from the divisions, or at least two per column and row when there
// are none) whose node count no 32-bit number holds. Counted in doubles,
// before the model's own checks multiply the counts.
void CheckMeshCountable(const TModel& trial, const std::string& what);

} // namespace orvane::editors
