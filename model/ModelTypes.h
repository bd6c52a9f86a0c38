/*
 * Declares the value records that the model's arrays hold: grid divisions and lines, master nodes,
 * blocks and spans, materials and strengths, boundaries with their traction and kinematic values,
 * elements, six-node sub-elements, sub-nodes and the defaults. Every scalar field starts at zero,
 * and each record compares member by member through a defaulted operator==, so two whole arrays
 * compare with plain vector equality.
 */
#pragma once
// The plain records of the structure model. Numbers are 1-based, arrays
// 0-based: item number k lives at index k-1.

#include <array>
#include <cstdint>
#include <vector>

namespace orvane {

using TIntArray = std::vector<std::int32_t>;
using T1DFloats = std::vector<double>;
using T2DFloats = std::vector<T1DFloats>;

struct TDivision {
  std::int32_t SubDivision = 0;
  double Length = 0.0;
  bool operator==(const TDivision&) const = default;
};

struct TGridLine {
  double Position = 0.0;
  // The last grid line's ElementLine and SubElementLine are what TModel reports as the element and
  // sub-element counts along that axis.
  std::int32_t ElementLine = 0;
  std::int32_t SubElementLine = 0;
  bool operator==(const TGridLine&) const = default;
};

struct TMasterNode {
  std::int32_t ElementNode = 0;
  std::int32_t SubElementNode = 0;
  // Both the shaped and the unshaped position are kept; BlockCornerCoordinate takes a shaped flag
  // to choose between them.
  double ShapedX = 0.0;
  double ShapedY = 0.0;
  double UnshapedX = 0.0;
  double UnshapedY = 0.0;
  bool operator==(const TMasterNode&) const = default;
};

struct TGridBlock {
  // The four corners in the order BlockCornerCoordinate numbers them, 1 to 4.
  std::int32_t BottomLeft = 0;
  std::int32_t BottomRight = 0;
  std::int32_t TopRight = 0;
  std::int32_t TopLeft = 0;
  // A 1-based number: material k is read from Materials[k-1] and StrengthOf(m, k-1).
  std::int32_t Material = 0;
  bool operator==(const TGridBlock&) const = default;
};

struct TBlockSpan {
  std::int32_t XFirst = 0;
  std::int32_t YFirst = 0;
  std::int32_t XLast = 0;
  std::int32_t YLast = 0;
  bool operator==(const TBlockSpan&) const = default;
};

struct TMaterial {
  double Elastic = 0.0;
  double PossionRate = 0.0;
  double UnitWeight = 0.0;
  bool operator==(const TMaterial&) const = default;
};

// Strength of a material; Model 0 is linear elastic, 1 Mohr-Coulomb. Angles in degrees.
struct TStrength {
  std::int32_t Model = 0;
  double Cohesion = 0.0;
  double FrictionAngle = 0.0;
  double DilatancyAngle = 0.0;
  bool operator==(const TStrength&) const = default;
};

struct TBoundary {
  std::int32_t StartNode = 0;
  std::int32_t EndNode = 0;
  // One node list per mesh level: master nodes, element nodes and sub-element nodes.
  TIntArray MasterNodeList;
  TIntArray ElementNodeList;
  TIntArray SubElementNodeList;
  bool operator==(const TBoundary&) const = default;
};

struct TTractionValue {
  double Pressure = 0.0;
  double Shear = 0.0;
  bool operator==(const TTractionValue&) const = default;
};

struct TKinematicValue {
  std::int32_t iu = 0;
  std::int32_t iv = 0;
  double XDeformation = 0.0;
  double YDeformation = 0.0;
  bool operator==(const TKinematicValue&) const = default;
};

struct TElement {
  std::int32_t BottomLeft = 0;
  std::int32_t BottomRight = 0;
  std::int32_t TopRight = 0;
  std::int32_t TopLeft = 0;
  std::int32_t Block = 0;
  bool operator==(const TElement&) const = default;
};

struct TSubElement {
  // Six node numbers, where TElement has four corners; the empty braces start them all at zero.
  std::array<std::int32_t, 6> Nodes{};
  std::int32_t Element = 0;
  bool operator==(const TSubElement&) const = default;
};

struct TSubNode {
  double ShapedX = 0.0;
  double ShapedY = 0.0;
  double UnshapedX = 0.0;
  double UnshapedY = 0.0;
  bool operator==(const TSubNode&) const = default;
};

// SetModelDefaults fills this record by brace initialization in member order, so reordering the
// fields would put its arguments into the wrong ones.
struct TModelDefaults {
  std::int32_t DefaultMaterial = 0;
  std::int32_t DefaultSubDivision = 0;
  double DefaultElastic = 0.0;
  double DefaultPossionRate = 0.0;
  double DefaultUnitWeight = 0.0;
  double DefaultLength = 0.0;
  bool operator==(const TModelDefaults&) const = default;
};

} // namespace orvane
