#pragma once
// The job as the solver reads it: the run description and the four input
// files it names, with every count and node number checked so that the
// mechanics never index out of range.

#include "model/InOutError.h"
#include "model/ModelTypes.h"
#include "solver/SolverError.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
class TTextReader;
}

namespace orvanesolve {

struct TRunDescription {
  std::int32_t NodeCount = 0;
  std::int32_t ElementCount = 0;
  std::int32_t MaterialCount = 0;
  std::string NodeFile;
  std::string ElementFile;
  std::string MaterialFile;
  std::string TractionFile;
  std::string ResultFile;
};

struct TNode {
  double X = 0.0;
  double Y = 0.0;
  std::int32_t CodeX = 1; // 0 held, 1 free
  std::int32_t CodeY = 1;
};

// Node numbers 0-based, in the element file's order: corner 1, corner 2,
// corner 3, mid-side 1-2, mid-side 2-3, mid-side 3-1.
struct TElement {
  std::array<std::int32_t, 6> Nodes{};
  std::int32_t Material = 0; // 1-based as in the file
};

struct TMaterial {
  double Elastic = 0.0;
  double PossionRate = 0.0;
  double UnitWeight = 0.0;
  // Linear elastic unless the material file carries a strength of Model 1.
  orvane::TStrength Strength{};
};

// One sub-element edge under a traction entry; nodes 0-based.
struct TEdgeLoad {
  std::int32_t A = 0;
  std::int32_t M = 0;
  std::int32_t B = 0;
  std::int32_t Side = 1; // 1 left normal of A->B, -1 right normal
  double Pressure = 0.0;
  double Shear = 0.0;
};

struct TPrescribed {
  std::int32_t Node = 0; // 0-based
  double X = 0.0;
  double Y = 0.0;
};

struct TTractionData {
  std::vector<TEdgeLoad> EdgeLoads;
  std::vector<TPrescribed> Prescribed;
};

struct TSolverInput {
  TRunDescription Run;
  std::vector<TNode> Nodes;
  std::vector<TElement> Elements;
  std::vector<TMaterial> Materials;
  TTractionData Traction;
};

// True when some material of the job yields (Mohr-Coulomb): the job then
// takes the elasto-plastic solve.
bool AnyMohrCoulomb(const std::vector<TMaterial>& materials);

// Each reader raises ESolverError naming the file and the line; a failure of
// the text-file layer (missing file, bad number) comes out the same way.
TRunDescription ReadRunDescription(const std::string& path);
std::vector<TNode> ReadNodeFile(const std::string& path, std::int32_t expectedCount);
std::vector<TElement> ReadElementFile(const std::string& path, std::int32_t expectedCount,
                                      std::int32_t nodeCount, std::int32_t materialCount);
// Lines of 3 fields (elastic) or of 7 (with Model Cohesion FrictionAngle
// DilatancyAngle), all lines alike.
std::vector<TMaterial> ReadMaterialFile(const std::string& path, std::int32_t expectedCount);
TTractionData ReadTractionFile(const std::string& path, std::int32_t nodeCount);

// The same from bytes already in memory (the fuzz targets' way in).
std::vector<TMaterial> ParseMaterialFile(std::string bytes, const std::string& name,
                                         std::int32_t expectedCount);
TTractionData ParseTractionFile(std::string bytes, const std::string& name, std::int32_t nodeCount);

// The pieces of the readers, for a reader that takes a file record by
// record (the distributed one): the count check of a node or element file
// (`what`: "node", "element"), one record of each (`line` 1-based), and the
// traction file's records in order.
void CheckRecordCount(orvane::TTextReader& r, const std::string& file, std::int32_t expected,
                      const char* what);
TNode ReadNode(orvane::TTextReader& r, const std::string& path, std::int64_t line);
TElement ReadElement(orvane::TTextReader& r, const std::string& path, std::int64_t line,
                     std::int32_t nodeCount, std::int32_t materialCount);
void ReadTractionRecords(orvane::TTextReader& r, const std::string& file, std::int32_t nodeCount,
                         const std::function<void(const TEdgeLoad&)>& onEdge,
                         const std::function<void(const TPrescribed&)>& onPrescribed);

// The text-file layer's failures (missing file, bad number) as ESolverError,
// named with the file they happened in.
template <typename F> auto NamingFile(const std::string& file, F&& read) {
  try {
    return read();
  } catch (const orvane::EInOutError& e) {
    throw ESolverError(file + ": " + e.what());
  }
}

// in.txt of `folder`, then the files it names.
TSolverInput ReadSolverInput(const std::string& runDescriptionPath);

} // namespace orvanesolve
