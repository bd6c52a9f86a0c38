#include "RenderCommand.h"

#include "model/Model.h"
#include "viewers/scene/GlRenderer.h"
#include "viewers/scene/MainScene.h"
#include "viewers/scene/PngImage.h"

#include <GL/osmesa.h>

#include <charconv>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace orvane::batch {

namespace {

using namespace orvane::viewers;

std::int32_t ToInt(const std::string& text, const std::string& option) {
  std::int32_t value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw EUsage{"render: " + option + " needs an integer, not \"" + text + "\""};
  return value;
}

const char* const kUsage =
    "render FILE.poj OUT.png [--level master|element|subelement] "
    "[--indexing none|node|piece] [--unshaped] [--coordinate] [--selected N] [--height H]";

// One offscreen RGBA context with 32 depth bits, released on every way out.
class TOffscreen {
public:
  TOffscreen(std::int32_t width, std::int32_t height)
      : width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 32, 0, 0, nullptr);
    if (!context_)
      context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!context_ || !OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width, height))
      throw std::runtime_error("render: no offscreen OpenGL context");
  }
  ~TOffscreen() {
    if (context_)
      OSMesaDestroyContext(context_);
  }
  TOffscreen(const TOffscreen&) = delete;
  TOffscreen& operator=(const TOffscreen&) = delete;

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

int Render(const TArguments& args, std::ostream& out) {
  if (args.size() < 2)
    throw EUsage{kUsage};
  TMainSceneSettings settings;
  std::int32_t selected = 1; // as opening a project in the window sets it
  std::int32_t height = 480;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size())
        throw EUsage{kUsage};
      return args[++i];
    };
    if (a == "--level") {
      const std::string& v = value();
      if (v == "master")
        settings.DivisionLevel = TDivisionLevel::Master;
      else if (v == "element")
        settings.DivisionLevel = TDivisionLevel::Element;
      else if (v == "subelement")
        settings.DivisionLevel = TDivisionLevel::SubElement;
      else
        throw EUsage{kUsage};
    } else if (a == "--indexing") {
      const std::string& v = value();
      if (v == "none")
        settings.Indexing = TIndexing::None;
      else if (v == "node")
        settings.Indexing = TIndexing::Node;
      else if (v == "piece")
        settings.Indexing = TIndexing::Piece;
      else
        throw EUsage{kUsage};
    } else if (a == "--unshaped") {
      settings.Shaped = false;
    } else if (a == "--coordinate") {
      settings.Coordinate = true;
    } else if (a == "--selected") {
      selected = ToInt(value(), a);
    } else if (a == "--height") {
      height = ToInt(value(), a);
      // Beyond this an offscreen picture is no longer a view of a model.
      if (height < 1 || height > 8192)
        throw EUsage{"render: --height must lie between 1 and 8192"};
    } else {
      throw EUsage{kUsage};
    }
  }

  OpenForBatch(args[0]);
  const TModel& m = TheModel();
  TViewState view;
  FitMainView(m, view);
  const std::int32_t width = std::min(MatchClientWidth(view, height), 8192);
  const TScene scene = BuildMainScene(m, settings, view, selected);

  TOffscreen offscreen(width, height);
  glViewport(0, 0, width, height);
  BuildLabelGlyphLists();
  SetViewerGlState();
  SetupCamera(view);
  TGlRenderer gl;
  ReplayScene(scene, gl);
  glFinish();
  if (const unsigned code = ReadGlError(); code != 0)
    throw std::runtime_error("render: OpenGL error: " + GlErrorText(code));

  const std::string png = EncodePng(static_cast<std::uint32_t>(width),
                                    static_cast<std::uint32_t>(height), offscreen.Rgb());
  std::ofstream file(args[1], std::ios::binary | std::ios::trunc);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  file.close();
  if (!file)
    throw std::runtime_error("render: cannot write " + args[1]);
  out << args[1] << " " << width << "x" << height << "\n";
  return 0;
}

} // namespace orvane::batch
