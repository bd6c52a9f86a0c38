// orvanesolve's reader of data.mt0: the first byte is the material count
// that in.txt announces, the rest the file. The reader either refuses with
// the solver's own error or returns exactly that many finite materials.

#include "FuzzSupport.h"
#include "solver/SolverError.h"
#include "solver/SolverInput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::int32_t expected = data[0] % 8;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const auto materials = orvanesolve::ParseMaterialFile(std::move(bytes), "data.mt0", expected);
    if (static_cast<std::int32_t>(materials.size()) != expected)
      orvane::fuzz::Fail("material count differs from the announced one");
    for (const auto& m : materials)
      if (!std::isfinite(m.Elastic) || !std::isfinite(m.PossionRate) ||
          !std::isfinite(m.UnitWeight))
        orvane::fuzz::Fail("a material that is not finite was accepted");
  } catch (const orvanesolve::ESolverError& e) {
    if (std::string(e.what()).rfind("data.mt0: ", 0) != 0)
      orvane::fuzz::Fail("error does not name the file: " + std::string(e.what()));
  }
  return 0;
}
