#pragma once
// Outlines of blocks, elements and sub-elements and the points where their
// numbers are written. Plain code over the model: no window, no OpenGL.

#include "model/Model.h"

#include <array>
#include <cstdint>

namespace orvane::scene {

// Caller-owned outline arrays: an operation writes entries 0..3 (blocks,
// elements) or 0..5 (sub-elements) and leaves the others as they were.
using TOutline = std::array<double, 6>;
// Entry 0: the number of vertices without a strict left turn; entries 1..n:
// 0 left, 1 straight, 2 right.
using TTurnFlags = std::array<double, 7>;

struct TLabelPoint {
  double x = 0.0;
  double y = 0.0;
};

void BlockOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                  TOutline& OutlineY);
void ElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                    TOutline& OutlineY);
void SubElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                       TOutline& OutlineY);
void ExistingBlockOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                          TOutline& OutlineY);
void ExistingElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                            TOutline& OutlineY);
void ExistingSubElementOutline(const TModel& m, std::int32_t k, bool shaped, TOutline& OutlineX,
                               TOutline& OutlineY);

void ClassifyTurns(std::int32_t n, const TOutline& OutlineX, const TOutline& OutlineY,
                   TTurnFlags& TurnFlags);
TLabelPoint QuadLabelAnchor(const TOutline& OutlineX, const TOutline& OutlineY,
                            const TTurnFlags& TurnFlags);
TLabelPoint TriangleLabelAnchor(const TModel& m, std::int32_t s, bool shaped);

} // namespace orvane::scene
