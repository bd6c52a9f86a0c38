#include "analysis/ResultQuantities.h"

#include <array>
#include <cmath>

namespace orvane {

namespace {

constexpr std::array<TResultQuantity, 9> kQuantities{{
    {kPressure, "Pressure", "PressureMenuItemLV2", "pressure", 1},
    {kEnergy, "Energy", "EnergyMenuItemLV2", "energy", 2},
    {kDisplacement, "Displacement", "DisplacementMenuItemLV2", "displacement", kSolverColumns},
    {kXDisplacement, "X Displacement", "XDisplacementMenuItemLV2", "x-displacement",
     kSolverColumns},
    {kYDisplacement, "Y Displacement", "YDisplacementMenuItemLV2", "y-displacement",
     kSolverColumns},
    {kStressX, "Stress X", "StressXMenuItemLV2", "stress-x", kSolverColumns},
    {kStressY, "Stress Y", "StressYMenuItemLV2", "stress-y", kSolverColumns},
    {kShearStressXY, "Shear Stress XY", "ShearStressXYMenuItemLV2", "shear-stress-xy",
     kSolverColumns},
    {kVonMisesStress, "von Mises Stress", "VonMisesStressMenuItemLV2", "von-mises", kSolverColumns},
}};

} // namespace

std::span<const TResultQuantity> ResultQuantities() {
  return kQuantities;
}

const TResultQuantity* FindResultQuantity(std::int32_t number) {
  for (const TResultQuantity& q : kQuantities)
    if (q.Number == number)
      return &q;
  return nullptr;
}

const TResultQuantity* FindResultQuantity(std::string_view commandName) {
  for (const TResultQuantity& q : kQuantities)
    if (commandName == q.CommandName)
      return &q;
  return nullptr;
}

std::string ResultQuantityCommandNames() {
  std::string names;
  for (const TResultQuantity& q : kQuantities) {
    if (!names.empty())
      names += '|';
    names += q.CommandName;
  }
  return names;
}

bool QuantityAvailable(std::int32_t number, std::size_t columns) {
  const TResultQuantity* q = FindResultQuantity(number);
  return q != nullptr && columns >= q->ColumnsNeeded;
}

double DisplacementMagnitude(double u, double v) {
  return std::hypot(u, v);
}

double VonMisesStress(double sx, double sy, double txy, double sz) {
  const double a = sx - sy;
  const double b = sy - sz;
  const double c = sz - sx;
  return std::sqrt((a * a + b * b + c * c) / 2 + 3 * txy * txy);
}

double QuantityValue(std::int32_t number, std::span<const double> row) {
  switch (number) {
  case kPressure:
    return row[kColumnPressure];
  case kEnergy:
    return row[kColumnEnergy];
  case kDisplacement:
    return DisplacementMagnitude(row[kColumnU], row[kColumnV]);
  case kXDisplacement:
    return row[kColumnU];
  case kYDisplacement:
    return row[kColumnV];
  case kStressX:
    return row[kColumnSx];
  case kStressY:
    return row[kColumnSy];
  case kShearStressXY:
    return row[kColumnTxy];
  case kVonMisesStress:
    return VonMisesStress(row[kColumnSx], row[kColumnSy], row[kColumnTxy], row[kColumnSz]);
  default:
    return 0.0;
  }
}

} // namespace orvane
