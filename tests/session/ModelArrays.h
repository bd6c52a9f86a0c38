#pragma once
// Every array of two models compared member by member, primary and derived:
// an undo that restores the primary data but leaves a stale mesh or stale
// boundary node lists fails here.

#include "model/Model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orvane::testing {

template <class T> inline bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

inline bool SameBoundaries(const std::vector<TBoundary>& a, const std::vector<TBoundary>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].StartNode != b[k].StartNode || a[k].EndNode != b[k].EndNode ||
        a[k].MasterNodeList != b[k].MasterNodeList ||
        a[k].ElementNodeList != b[k].ElementNodeList ||
        a[k].SubElementNodeList != b[k].SubElementNodeList)
      return false;
  return true;
}

inline void ExpectSameModel(const TModel& a, const TModel& b) {
  EXPECT_EQ(a.ncol, b.ncol);
  EXPECT_EQ(a.nrow, b.nrow);
  EXPECT_EQ(a.MaterialCount, b.MaterialCount);
  EXPECT_TRUE(SameBytes(a.XDivisions, b.XDivisions));
  EXPECT_TRUE(SameBytes(a.YDivisions, b.YDivisions));
  EXPECT_TRUE(SameBytes(a.XGridLines, b.XGridLines));
  EXPECT_TRUE(SameBytes(a.YGridLines, b.YGridLines));
  EXPECT_TRUE(SameBytes(a.MasterNodes, b.MasterNodes));
  EXPECT_TRUE(SameBytes(a.GridBlocks, b.GridBlocks));
  EXPECT_TRUE(SameBytes(a.BlockSpans, b.BlockSpans));
  EXPECT_TRUE(SameBytes(a.Materials, b.Materials));
  EXPECT_TRUE(SameBoundaries(a.Tractions, b.Tractions));
  EXPECT_TRUE(SameBytes(a.TractionValues, b.TractionValues));
  EXPECT_TRUE(SameBoundaries(a.Kinematics, b.Kinematics));
  EXPECT_TRUE(SameBytes(a.KinematicValues, b.KinematicValues));
  EXPECT_TRUE(SameBytes(a.ExistingBlocks, b.ExistingBlocks));
  EXPECT_TRUE(SameBytes(a.MasterUsedNodes, b.MasterUsedNodes));
  EXPECT_TRUE(SameBytes(a.Elements, b.Elements));
  EXPECT_TRUE(SameBytes(a.ExistingElements, b.ExistingElements));
  EXPECT_TRUE(SameBytes(a.ElementNodeToSubNode, b.ElementNodeToSubNode));
  EXPECT_TRUE(SameBytes(a.ElementUsedNodes, b.ElementUsedNodes));
  EXPECT_TRUE(SameBytes(a.SubElements, b.SubElements));
  EXPECT_TRUE(SameBytes(a.ExistingSubElements, b.ExistingSubElements));
  EXPECT_TRUE(SameBytes(a.SubNodes, b.SubNodes));
  EXPECT_TRUE(SameBytes(a.SubUsedNodes, b.SubUsedNodes));
  EXPECT_TRUE(SameBytes(a.SubNodeRenumber, b.SubNodeRenumber));
}

} // namespace orvane::testing
