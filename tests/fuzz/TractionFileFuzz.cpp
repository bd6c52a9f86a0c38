// orvanesolve's reader of data.tr0: the first byte is the node count of the
// job, the rest the file. The reader either refuses with the solver's own
// error naming the file, or every node it returns is in range, every side
// is 1 or -1, every edge has three different nodes and every number is
// finite.

#include "FuzzSupport.h"
#include "solver/SolverError.h"
#include "solver/SolverInput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::int32_t nodes = data[0] % 32;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto inRange = [&](std::int32_t n) { return n >= 0 && n < nodes; };
  try {
    const auto t = orvanesolve::ParseTractionFile(std::move(bytes), "data.tr0", nodes);
    for (const auto& e : t.EdgeLoads) {
      if (!inRange(e.A) || !inRange(e.M) || !inRange(e.B))
        orvane::fuzz::Fail("edge node out of range accepted");
      if (e.A == e.M || e.M == e.B || e.A == e.B)
        orvane::fuzz::Fail("edge with a repeated node accepted");
      if (e.Side != 1 && e.Side != -1)
        orvane::fuzz::Fail("side other than 1 or -1 accepted");
      if (!std::isfinite(e.Pressure) || !std::isfinite(e.Shear))
        orvane::fuzz::Fail("edge load that is not finite accepted");
    }
    for (const auto& p : t.Prescribed)
      if (!inRange(p.Node) || !std::isfinite(p.X) || !std::isfinite(p.Y))
        orvane::fuzz::Fail("prescribed node out of range or not finite accepted");
  } catch (const orvanesolve::ESolverError& e) {
    if (std::string(e.what()).rfind("data.tr0: ", 0) != 0)
      orvane::fuzz::Fail("error does not name the file: " + std::string(e.what()));
  }
  return 0;
}
