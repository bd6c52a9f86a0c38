#pragma once
// The result quantities a user can choose: Pressure and Energy, which every
// result file carries in its first two columns, those computed from the
// solver's eight columns p, Energy, u, v, sx, sy, txy, sz (the principal
// stresses and the maximum shear stress are those of the plane sx, sy, txy),
// and the plastic strain of the ninth column that an elasto-plastic solve
// adds. Each quantity has its id (the value of ResultQuantity), its caption,
// the name of its menu item, its name on the command line and the columns it
// needs.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

// None until the first choice.
enum class TResultQuantityId : std::int32_t {
  None = 0,
  Pressure = 1,
  Energy = 2,
  Displacement = 3,
  XDisplacement = 4,
  YDisplacement = 5,
  StressX = 6,
  StressY = 7,
  ShearStressXY = 8,
  VonMisesStress = 9,
  MajorPrincipalStress = 10,
  MinorPrincipalStress = 11,
  MaximumShearStress = 12,
  PlasticStrain = 13,
};

// The columns of a result line, 0-based.
enum TResultColumn : std::size_t {
  kColumnPressure = 0,
  kColumnEnergy = 1,
  kColumnU = 2,
  kColumnV = 3,
  kColumnSx = 4,
  kColumnSy = 5,
  kColumnTxy = 6,
  kColumnSz = 7,
  kColumnPlasticStrain = 8,
};

// What the real solver writes; the stub solver writes the first two only.
inline constexpr std::size_t kSolverColumns = 8;
// An elasto-plastic solve adds the equivalent plastic strain.
inline constexpr std::size_t kPlasticColumns = 9;

struct TResultQuantity {
  TResultQuantityId Id;
  const char* Caption;
  const char* MenuItemName;
  const char* CommandName;
  std::size_t ColumnsNeeded;
};

// All quantities, in menu order after Energy and Pressure.
std::span<const TResultQuantity> ResultQuantities();
// nullptr for None and for a value that names no quantity.
const TResultQuantity* FindResultQuantity(TResultQuantityId id);
// By command-line name ("von-mises"); nullptr when there is none.
const TResultQuantity* FindResultQuantity(std::string_view commandName);
// The command-line names, separated by '|', for usage texts.
std::string ResultQuantityCommandNames();

// Whether a result file with `columns` columns carries the quantity: the
// quantities beyond Energy need all of the solver's columns, the plastic
// strain the ninth as well.
bool QuantityAvailable(TResultQuantityId id, std::size_t columns);

// The quantity's value from one result line, which must have the quantity's
// ColumnsNeeded columns at least.
double QuantityValue(TResultQuantityId id, std::span<const double> row);

// The length of the displacement vector (u, v).
double DisplacementMagnitude(double u, double v);
// The von Mises equivalent stress of the plane state with its out-of-plane
// normal stress sz (zero in plane stress):
// sqrt(((sx - sy)^2 + (sy - sz)^2 + (sz - sx)^2) / 2 + 3 txy^2).
double VonMisesStress(double sx, double sy, double txy, double sz);

} // namespace orvane
