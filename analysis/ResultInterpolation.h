#pragma once
// The six-node triangle of the result mesh as a map from its area
// coordinates to the plane and to the result columns: where a point of the
// plane lies in a triangle, curved sides included, and the columns there.
// Corner 1 has the coordinates (1, 0, 0), corner 2 (0, 1, 0), corner 3
// (0, 0, 1); the mid-side nodes follow sides 1-2, 2-3 and 3-1.

#include "analysis/ResultData.h"

#include <array>
#include <span>
#include <vector>

namespace orvane {

// Points on a side belong to both triangles; rounding may put them a hair
// outside either.
inline constexpr double kOnSideTolerance = 1e-9;

// The quadratic shape functions at area coordinates (l1, l2, l3), in the
// order of the element's nodes: Corner1, Corner2, Corner3, Mid12, Mid23,
// Mid31.
std::array<double, 6> ShapeFunctions6(double l1, double l2, double l3);

// The element's six node numbers in the order of ShapeFunctions6.
std::array<std::int32_t, 6> ElementNodes(const TResultElement& e);

// Where (x, y) lies in `e`: true, with its area coordinates, when it lies in
// the triangle or on its sides (to kOnSideTolerance). The isoparametric map
// is inverted by Newton's method from the straight triangle's answer, so a
// curved side is followed; a triangle whose straight answer already fits
// (mid-side nodes at the middles of the sides) needs no iteration.
bool LocateInElement(const TResultData& data, const TResultElement& e, double x, double y,
                     std::array<double, 3>& area);

// The point of the plane at area coordinates `area` of `e`.
std::array<double, 2> ElementPoint(const TResultData& data, const TResultElement& e,
                                   const std::array<double, 3>& area);

// Every result column at area coordinates `area` of `e`, appended to
// `columns` (as many as the rows of its nodes have).
void InterpolateColumns(const TResultData& data, const TResultElement& e,
                        const std::array<double, 3>& area, std::vector<double>& columns);

} // namespace orvane
