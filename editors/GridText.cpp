/*
 * Converts already vetted texts to numbers. It throws std::invalid_argument, with the text quoted,
 * rather than return a value the parse did not produce.
 */
#include "editors/GridText.h"

#include "model/NumberText.h"

#include <stdexcept>
#include <string>

namespace orvane::editors {

std::int32_t IntegerOfText(std::string_view text) {
  std::int32_t value = 0;
  if (!ParseInteger(text, value))
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

double RealOfText(std::string_view text) {
  double value = 0.0;
  if (!ParseReal(text, value))
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
  return value;
}

} // namespace orvane::editors
