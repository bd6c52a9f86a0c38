#pragma once
// A section through the result mesh: the result columns along a straight
// line from (X1, Y1) to (X2, Y2), interpolated by the six-node triangles'
// quadratic shape functions. The line is sampled where it crosses the sides
// of the triangles (where the field may bend) and at evenly spaced points
// between its ends; a sample that no triangle holds lies outside the mesh
// and is a gap in the section, not a zero.

#include "analysis/ResultData.h"
#include "analysis/ResultQuantities.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvane {

inline constexpr const char* kLineMissesMesh = "The line does not cross the mesh";
inline constexpr const char* kLineHasNoLength = "The two ends of the line are the same point";
// A bound that keeps a mistyped count from filling the memory.
inline constexpr std::int32_t kMaxSectionPoints = 1000000;

struct TSectionSample {
  double Distance = 0.0; // from (X1, Y1) along the line
  double X = 0.0;
  double Y = 0.0;
  bool Inside = false;
  // Every result column at the point, as many as the result rows have;
  // empty when !Inside.
  std::vector<double> Columns;
};

struct TSection {
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
  std::vector<TSectionSample> Samples; // by distance, ascending
};

// The evenly spaced points (`points` of them, both ends included) and the
// crossings of the line with the sides of the triangles, by distance; a
// crossing that coincides with an evenly spaced point is taken once. A
// point is located in a curved (shaped) triangle by inverting its
// isoparametric map; a point on a side shared by two triangles takes the
// first of them in file order, as the probe does. Refuses by raising
// EProjectError: kLineMissesMesh when no sample lies inside the mesh,
// kLineHasNoLength, ends that are not finite, or `points` outside
// 2..kMaxSectionPoints; and a result set whose elements name nodes it has
// not.
TSection SampleSection(const TResultData& data, double x1, double y1, double x2, double y2,
                       std::int32_t points = 200);

// The section as CSV, lines ending CR LF: the header
// "distance,x,y,<command names>" and a row per sample, numbers in the
// shortest form that reads back to the same double; the value cells of a
// sample outside the mesh are empty. Raises EProjectError for a quantity
// that needs more columns than the samples carry.
std::string SectionCsv(const TSection& section, std::span<const TResultQuantityId> quantities);

// The quantities a result row of `columns` columns carries, in menu order
// after Pressure and Energy: what a section shows when none is chosen.
std::vector<TResultQuantityId> AvailableQuantities(std::size_t columns);

} // namespace orvane
