#include "model/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {
namespace {

struct TSpan {
  std::size_t Offset = 0;
  std::size_t Size = 0;
  std::size_t Alignment = 0;
  bool operator<(const TSpan& other) const { return Offset < other.Offset; }
};

// Where each member handed out lies in the record.
std::vector<TSpan> VisitedSpans(TModelPrimaryData& data) {
  const auto* start = reinterpret_cast<const unsigned char*>(&data);
  std::vector<TSpan> spans;
  ForEachPrimaryMember(data, [&](auto& member) {
    const auto* at = reinterpret_cast<const unsigned char*>(&member);
    spans.push_back(
        {static_cast<std::size_t>(at - start), sizeof(member), alignof(decltype(member))});
  });
  return spans;
}

TEST(ModelPrimaryData, TheMemberListCoversTheWholeRecord) {
  // Each member starts where the one before ends, or at the next place its
  // alignment allows: a member left out of the list leaves a hole, one
  // handed out twice overlaps.
  TModelPrimaryData data;
  std::vector<TSpan> spans = VisitedSpans(data);
  std::sort(spans.begin(), spans.end());
  std::size_t end = 0;
  for (const TSpan& span : spans) {
    const std::size_t aligned = (end + span.Alignment - 1) / span.Alignment * span.Alignment;
    EXPECT_EQ(span.Offset, aligned) << "the member before offset " << span.Offset;
    end = span.Offset + span.Size;
  }
  EXPECT_LE(end, sizeof(TModelPrimaryData));
  EXPECT_LT(sizeof(TModelPrimaryData) - end, alignof(TModelPrimaryData));
}

} // namespace
} // namespace orvane
