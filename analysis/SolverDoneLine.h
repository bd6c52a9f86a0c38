#pragma once
// The figures in the last line of an elasto-plastic solve and of a
// factor-of-safety run of orvanesolve, for the message line and for
// orvane-batch:
//   done: N nodes, M elements, load factor L reached in S steps,
//         Y of T integration points yielded, solved in X s
//   done: factor of safety F, bracket LOW HIGH, T trials, solved in X s
// Numbers are kept as the solver wrote them (its shortest form), so that
// what is shown is what it said.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct TPlasticSolveEnd {
  std::string LoadFactor;
  std::int32_t Steps = 0;
  std::int32_t Yielded = 0;
  std::int32_t IntegrationPoints = 0;
};

struct TSafetyRunEnd {
  std::string Factor;
  std::string BracketLow;
  std::string BracketHigh;
  std::int32_t Trials = 0;
};

// Nothing for any other line, an elastic solve's last line included. The
// line end, if any, is ignored.
std::optional<TPlasticSolveEnd> ParsePlasticSolveEnd(std::string_view line);
std::optional<TSafetyRunEnd> ParseSafetyRunEnd(std::string_view line);

} // namespace orvane
