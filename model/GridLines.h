#pragma once
// Operations that keep the division-dependent primary data in step.

#include "Model.h"

namespace orvane {

// XGridLines and YGridLines as running sums of the divisions.
void RebuildGridLines(TModel& m);

// Numbers and unshaped coordinates of every master node from the grid lines;
// the shaped coordinates stay where the user put them.
void UpdateMasterNodeGrid(TModel& m);

// BlockSpans from the grid lines; the array is not resized.
void RebuildBlockSpans(TModel& m);

} // namespace orvane
