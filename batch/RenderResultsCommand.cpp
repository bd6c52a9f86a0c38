#include "RenderResultsCommand.h"

#include "OffscreenPicture.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultLoad.h"
#include "analysis/ResultQuantities.h"
#include "model/NumberText.h"
#include "scene/ResultLegend.h"
#include "scene/ResultScene.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace orvane::batch {

namespace {

using namespace orvane::scene;

// More lines than this run together into a dark band.
constexpr std::int32_t kMaxContourLevels = 100;

std::string Usage() {
  return "render-results WORKDIR OUT.png [--energy] [--quantity " + ResultQuantityCommandNames() +
         "] [--indexing none|node|piece] [--legend] [--range MIN MAX] [--deformed [SCALE]] "
         "[--contours [N]] [--principal] [--height H]";
}

// A positive real, for the deformation scale.
bool ReadScale(const std::string& text, double& scale) {
  double value = 0.0;
  if (!ParseReal(text, value) || !(value > 0.0))
    return false;
  scale = value;
  return true;
}

// A count of contour levels: a whole number up to 100, 0 for the legend's
// values as without one.
bool ReadLevelCount(const std::string& text, std::int32_t& count) {
  std::int32_t value = 0;
  if (!ParseInteger(text, value) || value < 0 || value > kMaxContourLevels)
    return false;
  count = value;
  return true;
}

// Beyond this an offscreen picture is no longer a view of a mesh.
constexpr std::int32_t kMaxSide = 8192;

std::int32_t ToHeight(const std::string& text) {
  std::int32_t value = 0;
  if (!ParseInteger(text, value) || value < 1 || value > kMaxSide)
    throw EUsage{"render-results: --height must be an integer between 1 and 8192"};
  return value;
}

} // namespace

int RenderResults(const TArguments& args, std::ostream& out) {
  if (args.size() < 2)
    throw EUsage{Usage()};
  TResultDrawing drawing; // Pressure, nodes numbered: as the window starts
  std::optional<double> scale;
  std::int32_t height = 480;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size())
        throw EUsage{Usage()};
      return args[++i];
    };
    if (a == "--energy") {
      drawing.Quantity = TResultQuantityId::Energy;
    } else if (a == "--quantity") {
      const TResultQuantity* q = FindResultQuantity(std::string_view(value()));
      if (q == nullptr)
        throw EUsage{Usage()};
      drawing.Quantity = q->Id;
    } else if (a == "--indexing") {
      const std::string& v = value();
      if (v == "none")
        drawing.Indexing = TIndexing::None;
      else if (v == "node")
        drawing.Indexing = TIndexing::Node;
      else if (v == "piece")
        drawing.Indexing = TIndexing::Piece;
      else
        throw EUsage{Usage()};
    } else if (a == "--legend") {
      drawing.Legend = true;
    } else if (a == "--range") {
      const std::string low = value();
      const std::string high = value();
      if (!ParseFixedRange(low + " " + high, drawing.FixedRange) || !drawing.FixedRange)
        throw EUsage{"render-results: --range needs two numbers, the minimum below the maximum"};
    } else if (a == "--deformed") {
      drawing.Deformed = true;
      // The scale is optional: a following argument that reads as one.
      double given = 0.0;
      if (i + 1 < args.size() && ReadScale(args[i + 1], given)) {
        scale = given;
        ++i;
      }
    } else if (a == "--contours") {
      drawing.ContourLines = true;
      // The count is optional: a following argument that reads as one; the
      // legend's values otherwise.
      if (i + 1 < args.size() && ReadLevelCount(args[i + 1], drawing.ContourLevelCount))
        ++i;
    } else if (a == "--principal") {
      drawing.PrincipalDirections = true;
    } else if (a == "--height") {
      height = ToHeight(value());
    } else {
      throw EUsage{Usage()};
    }
  }

  // The window's reload: the three files whole, checked to fit before
  // anything indexes one array by another.
  const TResultData data = LoadResultSet(AnalysisPathsUnder(args[0]), drawing.Quantity);
  if (drawing.Deformed && !HasSolverColumns(data))
    throw std::runtime_error("The result file has no displacements: the deformed shape needs " +
                             std::to_string(kSolverColumns) + " columns");
  if (drawing.PrincipalDirections && !HasSolverColumns(data))
    throw std::runtime_error("The result file has no stresses: the principal directions need " +
                             std::to_string(kSolverColumns) + " columns");

  TViewState view;
  TValueRange range;
  FitResultView(data, drawing.Quantity, view, range);
  if (drawing.Deformed)
    drawing.DeformationScale = scale ? *scale : AutomaticDeformationScale(data, view);
  if (drawing.Legend)
    WidenForLegend(view);
  const std::int32_t width = std::min(MatchClientWidth(view, height), kMaxSide);
  drawing.ClientWidth = width;
  drawing.ClientHeight = height;
  const TScene scene = BuildResultScene(data, drawing, view, range, MakeColourRamp());
  WritePicture(args[1], DrawScenePng(scene, view, width, height, "render-results"),
               "render-results");
  out << args[1] << " " << width << "x" << height << "\n";
  return 0;
}

} // namespace orvane::batch
