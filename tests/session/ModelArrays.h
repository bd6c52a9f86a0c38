#pragma once
// Every array of two models compared item by item, primary and derived: an
// undo that restores the primary data but leaves a stale mesh or stale
// boundary node lists fails here.

#include "model/Model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::testing {

// The names of the arrays in which two models differ; empty when none does.
inline std::vector<std::string> DifferingArrays(const TModel& a, const TModel& b) {
  std::vector<std::string> names;
  auto check = [&](bool same, const char* name) {
    if (!same)
      names.push_back(name);
  };
  check(a.ncol == b.ncol && a.nrow == b.nrow && a.MaterialCount == b.MaterialCount, "counts");
  check(a.XDivisions == b.XDivisions, "XDivisions");
  check(a.YDivisions == b.YDivisions, "YDivisions");
  check(a.XGridLines == b.XGridLines, "XGridLines");
  check(a.YGridLines == b.YGridLines, "YGridLines");
  check(a.MasterNodes == b.MasterNodes, "MasterNodes");
  check(a.GridBlocks == b.GridBlocks, "GridBlocks");
  check(a.BlockSpans == b.BlockSpans, "BlockSpans");
  check(a.Materials == b.Materials, "Materials");
  check(a.Strengths == b.Strengths, "Strengths");
  check(a.Tractions == b.Tractions, "Tractions");
  check(a.TractionValues == b.TractionValues, "TractionValues");
  check(a.Kinematics == b.Kinematics, "Kinematics");
  check(a.KinematicValues == b.KinematicValues, "KinematicValues");
  check(a.ExistingBlocks == b.ExistingBlocks, "ExistingBlocks");
  check(a.MasterUsedNodes == b.MasterUsedNodes, "MasterUsedNodes");
  check(a.Elements == b.Elements, "Elements");
  check(a.ExistingElements == b.ExistingElements, "ExistingElements");
  check(a.ElementNodeToSubNode == b.ElementNodeToSubNode, "ElementNodeToSubNode");
  check(a.ElementUsedNodes == b.ElementUsedNodes, "ElementUsedNodes");
  check(a.SubElements == b.SubElements, "SubElements");
  check(a.ExistingSubElements == b.ExistingSubElements, "ExistingSubElements");
  check(a.SubNodes == b.SubNodes, "SubNodes");
  check(a.SubUsedNodes == b.SubUsedNodes, "SubUsedNodes");
  check(a.SubNodeRenumber == b.SubNodeRenumber, "SubNodeRenumber");
  check(a.ModelDefaults == b.ModelDefaults, "ModelDefaults");
  return names;
}

inline void ExpectSameModel(const TModel& a, const TModel& b) {
  EXPECT_EQ(DifferingArrays(a, b), std::vector<std::string>{});
}

} // namespace orvane::testing
