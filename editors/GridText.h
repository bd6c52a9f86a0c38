#pragma once
// The numbers of cell and edit-box texts that GridVet has already accepted.
// GridVet takes only texts that these conversions read, so they do not
// fail; should one ever fail, it raises rather than store a made-up value.

#include <cstdint>
#include <string_view>

namespace orvane::editors {

std::int32_t IntegerOfText(std::string_view text);
double RealOfText(std::string_view text);

} // namespace orvane::editors
