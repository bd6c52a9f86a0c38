/*
 * Implements the render subcommand. It parses its options into main-scene settings, opens the
 * project, fits a view to the model, builds the main viewer's scene and draws it offscreen to a
 * PNG. The height is chosen by option, and the width follows from the fitted view, capped at 8192.
 * The label room is computed for that final size, so labels thin out as in a window of the same
 * size.
 */
#include "RenderCommand.h"

#include "OffscreenPicture.h"

#include "model/Model.h"
#include "model/NumberText.h"
#include "scene/MainScene.h"

#include <fstream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace orvane::batch {

namespace {

using namespace orvane::scene;

std::int32_t ToInt(const std::string& text, const std::string& option) {
  std::int32_t value = 0;
  // A text that does not parse as an integer produces a usage error naming both the option and the
  // text.
  if (!ParseInteger(text, value))
    throw EUsage{"render: " + option + " needs an integer, not \"" + text + "\""};
  return value;
}

const char* const kUsage =
    "render FILE.poj OUT.png [--level master|element|subelement] "
    "[--indexing none|node|piece] [--unshaped] [--coordinate] [--selected N] [--height H]";

} // namespace

int Render(const TArguments& args, std::ostream& out) {
  if (args.size() < 2)
    throw EUsage{kUsage};
  TMainSceneSettings settings;
  std::int32_t selected = 1; // as opening a project in the window sets it
  std::int32_t height = 480;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as this option's value and moves i past it. A missing value is a
    // usage error.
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
      // These flags take no value, and repeating one changes nothing.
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

  TModel model;
  session::TProjectSession project(model);
  OpenForBatch(project, args[0]);
  // A read-only view of the model that the session loaded the file into.
  const TModel& m = model;
  TViewState view;
  // The view is fitted before the width is worked out, because MatchClientWidth takes the fitted
  // view together with the height.
  FitMainView(m, view);
  const std::int32_t width = std::min(MatchClientWidth(view, height), 8192);
  // The window's rule for labels that would run together, at this size.
  const TScene scene =
      BuildMainScene(m, settings, view, selected, LabelRoom(view, width, height, 1));

  WritePicture(args[1], DrawScenePng(scene, view, width, height, "render", true), "render");
  // The report line gives the file and the final size, as in "out.png 640x480".
  out << args[1] << " " << width << "x" << height << "\n";
  return 0;
}

} // namespace orvane::batch
