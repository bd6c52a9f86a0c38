#include "editors/GridText.h"

#include "model/InOutError.h"
#include "model/TextReader.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::editors {

std::int32_t IntegerOfText(std::string_view text) {
  std::int32_t value = 0;
  if (!ParseIntegerToken(text, value))
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

double RealOfText(std::string_view text) {
  double value = 0.0;
  if (!ParseRealToken(text, value))
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
  return value;
}

namespace {

double LineCount(const std::vector<TDivision>& divisions, std::int32_t count) {
  if (divisions.empty())
    return 2.0 * count + 1.0;
  double lines = 1.0;
  for (const TDivision& d : divisions)
    lines += 2.0 * d.SubDivision;
  return lines;
}

} // namespace

void CheckMeshCountable(const TModel& trial, const std::string& what) {
  const double nodes =
      LineCount(trial.XDivisions, trial.ncol) * LineCount(trial.YDivisions, trial.nrow);
  if (nodes > 2147483647.0)
    throw EProjectError(
        what + ": the mesh would have more nodes than node numbers can count (2147483647)");
}

} // namespace orvane::editors
