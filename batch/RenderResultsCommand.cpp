#include "RenderResultsCommand.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultData.h"
#include "analysis/ResultReaders.h"
#include "viewers/scene/GlRenderer.h"
#include "viewers/scene/PngImage.h"
#include "viewers/scene/ResultScene.h"

#include <GL/osmesa.h>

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

// One offscreen RGBA context with 32 depth bits (24 where 32 is refused),
// released on every way out.
class TOffscreenContext {
public:
  TOffscreenContext(std::int32_t width, std::int32_t height)
      : width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 32, 0, 0, nullptr);
    if (!context_)
      context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!context_ || !OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width, height))
      throw std::runtime_error("render-results: no offscreen OpenGL context");
  }
  ~TOffscreenContext() {
    if (context_)
      OSMesaDestroyContext(context_);
  }
  TOffscreenContext(const TOffscreenContext&) = delete;
  TOffscreenContext& operator=(const TOffscreenContext&) = delete;

  // RGB rows from the top; the context keeps them from the bottom.
  std::vector<std::uint8_t> Rgb() const {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    for (std::int32_t row = height_ - 1; row >= 0; --row)
      for (std::int32_t x = 0; x < width_; ++x) {
        const std::size_t at = (static_cast<std::size_t>(row) * width_ + x) * 4;
        rgb.insert(rgb.end(), {pixels_[at], pixels_[at + 1], pixels_[at + 2]});
      }
    return rgb;
  }

private:
  std::int32_t width_, height_;
  std::vector<std::uint8_t> pixels_;
  OSMesaContext context_ = nullptr;
};

} // namespace

std::string DrawScenePng(const TScene& scene, const TViewState& view, std::int32_t width,
                         std::int32_t height) {
  TOffscreenContext offscreen(width, height);
  glViewport(0, 0, width, height);
  BuildLabelGlyphLists();
  SetViewerGlState();
  SetupCamera(view);
  TGlRenderer gl;
  ReplayScene(scene, gl);
  glFinish();
  if (const unsigned code = ReadGlError(); code != 0)
    throw std::runtime_error("render-results: OpenGL error: " + GlErrorText(code));
  return EncodePng(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                   offscreen.Rgb());
}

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
  const std::string png = DrawScenePng(scene, view, width, height);

  std::ofstream file(args[1], std::ios::binary | std::ios::trunc);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  file.close();
  if (!file)
    throw std::runtime_error("render-results: cannot write " + args[1]);
  out << args[1] << " " << width << "x" << height << "\n";
  return 0;
}

} // namespace orvane::batch
