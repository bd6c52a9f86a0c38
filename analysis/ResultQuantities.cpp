/*
 * Holds the table of result quantities in a fixed array and looks entries up by id or command name
 * with a linear search. QuantityValue turns one result row into the chosen quantity's number,
 * using the column enum and the plane-stress helpers from Principal. Availability compares a row's
 * column count with the table's ColumnsNeeded.
 */
#include "analysis/ResultQuantities.h"

#include "analysis/Principal.h"

#include <array>
#include <cmath>

namespace orvane {

namespace {

// Thirteen entries, one per id except None. This order is both the menu order and the order of the
// command-name list. Pressure needs 1 column and Energy needs 2 because each is its column index
// plus one.
constexpr std::array<TResultQuantity, 13> kQuantities{{
    {TResultQuantityId::Pressure, "Pressure", "PressureMenuItemLV2", "pressure", 1},
    {TResultQuantityId::Energy, "Energy", "EnergyMenuItemLV2", "energy", 2},
    {TResultQuantityId::Displacement, "Displacement", "DisplacementMenuItemLV2", "displacement",
     kSolverColumns},
    {TResultQuantityId::XDisplacement, "X Displacement", "XDisplacementMenuItemLV2",
     "x-displacement", kSolverColumns},
    {TResultQuantityId::YDisplacement, "Y Displacement", "YDisplacementMenuItemLV2",
     "y-displacement", kSolverColumns},
    {TResultQuantityId::StressX, "Stress X", "StressXMenuItemLV2", "stress-x", kSolverColumns},
    {TResultQuantityId::StressY, "Stress Y", "StressYMenuItemLV2", "stress-y", kSolverColumns},
    {TResultQuantityId::ShearStressXY, "Shear Stress XY", "ShearStressXYMenuItemLV2",
     "shear-stress-xy", kSolverColumns},
    {TResultQuantityId::VonMisesStress, "von Mises Stress", "VonMisesStressMenuItemLV2",
     "von-mises", kSolverColumns},
    {TResultQuantityId::MajorPrincipalStress, "Major Principal Stress",
     "MajorPrincipalStressMenuItemLV2", "major-principal", kSolverColumns},
    {TResultQuantityId::MinorPrincipalStress, "Minor Principal Stress",
     "MinorPrincipalStressMenuItemLV2", "minor-principal", kSolverColumns},
    {TResultQuantityId::MaximumShearStress, "Maximum Shear Stress", "MaximumShearStressMenuItemLV2",
     "max-shear", kSolverColumns},
    {TResultQuantityId::PlasticStrain, "Plastic Strain", "PlasticStrainMenuItemLV2",
     "plastic-strain", kPlasticColumns},
}};

} // namespace

std::span<const TResultQuantity> ResultQuantities() {
  return kQuantities;
}

// A linear search over the thirteen entries; None matches no entry, so it gives nullptr.
const TResultQuantity* FindResultQuantity(TResultQuantityId id) {
  for (const TResultQuantity& q : kQuantities)
    if (q.Id == id)
      return &q;
  return nullptr;
}

// An exact, case-sensitive match, so "Von-Mises" finds nothing.
const TResultQuantity* FindResultQuantity(std::string_view commandName) {
  for (const TResultQuantity& q : kQuantities)
    if (commandName == q.CommandName)
      return &q;
  return nullptr;
}

std::string ResultQuantityCommandNames() {
  std::string names;
  for (const TResultQuantity& q : kQuantities) {
    // The separator goes before every name but the first, giving
    // "pressure|energy|...|plastic-strain" with no trailing bar.
    if (!names.empty())
      names += '|';
    names += q.CommandName;
  }
  return names;
}

bool QuantityAvailable(TResultQuantityId id, std::size_t columns) {
  const TResultQuantity* q = FindResultQuantity(id);
  // An id that is not in the table is never available. For example, a file of 2 columns carries
  // Pressure and Energy, but Displacement needs 8.
  return q != nullptr && columns >= q->ColumnsNeeded;
}

double DisplacementMagnitude(double u, double v) {
  // hypot avoids the overflow and underflow that squaring u and v could cause; (3, 4) gives 5.
  return std::hypot(u, v);
}

double VonMisesStress(double sx, double sy, double txy, double sz) {
  const double a = sx - sy;
  const double b = sy - sz;
  const double c = sz - sx;
  // Uniaxial example: sx = 100 and the rest 0 gives a = 100, b = 0, c = -100, so (10000 + 10000) /
  // 2 = 10000, whose root is 100.
  return std::sqrt((a * a + b * b + c * c) / 2 + 3 * txy * txy);
}

// Reads only the columns this quantity needs; nothing here checks the row's length, so the caller
// must pass at least ColumnsNeeded values.
double QuantityValue(TResultQuantityId id, std::span<const double> row) {
  switch (id) {
  case TResultQuantityId::Pressure:
    return row[kColumnPressure];
  case TResultQuantityId::Energy:
    return row[kColumnEnergy];
  case TResultQuantityId::Displacement:
    return DisplacementMagnitude(row[kColumnU], row[kColumnV]);
  case TResultQuantityId::XDisplacement:
    return row[kColumnU];
  case TResultQuantityId::YDisplacement:
    return row[kColumnV];
  case TResultQuantityId::StressX:
    return row[kColumnSx];
  case TResultQuantityId::StressY:
    return row[kColumnSy];
  case TResultQuantityId::ShearStressXY:
    return row[kColumnTxy];
  case TResultQuantityId::VonMisesStress:
    return VonMisesStress(row[kColumnSx], row[kColumnSy], row[kColumnTxy], row[kColumnSz]);
  case TResultQuantityId::MajorPrincipalStress:
    return Principal(row[kColumnSx], row[kColumnSy], row[kColumnTxy]).S1;
  case TResultQuantityId::MinorPrincipalStress:
    return Principal(row[kColumnSx], row[kColumnSy], row[kColumnTxy]).S2;
  case TResultQuantityId::MaximumShearStress:
    return MaximumShearStress(row[kColumnSx], row[kColumnSy], row[kColumnTxy]);
  case TResultQuantityId::PlasticStrain:
    return row[kColumnPlasticStrain];
  case TResultQuantityId::None:
    break;
  }
  // None, or a value that names no quantity.
  return 0.0;
}

} // namespace orvane
