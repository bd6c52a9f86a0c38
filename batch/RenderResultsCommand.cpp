#include "RenderResultsCommand.h"

#include "OffscreenPicture.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultData.h"
#include "analysis/ResultReaders.h"
#include "viewers/scene/ResultScene.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace orvane::batch {

namespace {

using namespace orvane::viewers;

const char* const kUsage = "render-results WORKDIR OUT.png [--energy] "
                           "[--indexing none|node|piece] [--height H]";

// Beyond this an offscreen picture is no longer a view of a mesh.
constexpr std::int32_t kMaxSide = 8192;

std::int32_t ToHeight(const std::string& text) {
  std::int32_t value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value < 1 || value > kMaxSide)
    throw EUsage{"render-results: --height must be an integer between 1 and 8192"};
  return value;
}

} // namespace

int RenderResults(const TArguments& args, std::ostream& out) {
  if (args.size() < 2)
    throw EUsage{kUsage};
  std::int32_t quantity = 1;
  TIndexing indexing = TIndexing::Node; // as the window starts
  std::int32_t height = 480;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size())
        throw EUsage{kUsage};
      return args[++i];
    };
    if (a == "--energy") {
      quantity = 2;
    } else if (a == "--indexing") {
      const std::string& v = value();
      if (v == "none")
        indexing = TIndexing::None;
      else if (v == "node")
        indexing = TIndexing::Node;
      else if (v == "piece")
        indexing = TIndexing::Piece;
      else
        throw EUsage{kUsage};
    } else if (a == "--height") {
      height = ToHeight(value());
    } else {
      throw EUsage{kUsage};
    }
  }

  // The window's reload: the three files in its order, then the check that
  // they fit before anything indexes one array by another.
  const TAnalysisPaths paths = AnalysisPathsUnder(args[0]);
  TResultData& data = TheResultData();
  ReadNodeFile(paths.NodeFile, data);
  ReadElementFile(paths.ElementFile, data);
  ReadResultFile(paths.ResultFile, data.ResultValues);
  if (const std::string mismatch = ResultSceneMismatch(data, quantity); !mismatch.empty())
    throw std::runtime_error(mismatch);

  TViewState view;
  TValueRange range;
  FitResultView(data, quantity, view, range);
  const std::int32_t width = std::min(MatchClientWidth(view, height), kMaxSide);
  const TScene scene = BuildResultScene(data, quantity, indexing, view, range, MakeColourRamp());
  WritePicture(args[1], DrawScenePng(scene, view, width, height, "render-results"),
               "render-results");
  out << args[1] << " " << width << "x" << height << "\n";
  return 0;
}

} // namespace orvane::batch
