#pragma once
// What the analysis result viewer draws: the mesh that went to the solver,
// as read back from the node and element files, each triangle filled through
// the colour ramp by one result quantity per node, the six-node outlines
// over the fills and the numbers over both. It draws from the result arrays
// only, never from the structure model.

#include "analysis/ResultData.h"
#include "analysis/ResultQuantities.h"
#include "scene/ContourLines.h"
#include "scene/MainScene.h"
#include "scene/PrincipalMarks.h"
#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::scene {

// RGBA bytes per entry.
using TColourRamp = std::array<std::array<std::uint8_t, 4>, 256>;

// Green (entry 0) through yellow (entries 127 and 128) to red (entry 255).
TColourRamp MakeColourRamp();

inline constexpr TRgba ResultOutlineColour{0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr TRgba ResultLabelColour{0.0f, 0.0f, 1.0f, 1.0f};

// The depth layers: outlines over fills, numbers over both.
inline constexpr float ResultFillZ = 0.0f;
inline constexpr float ResultOutlineZ = 0.1f;
inline constexpr float ResultLabelZ = 0.2f;

// The range of the shown quantity over all nodes.
struct TValueRange {
  double ValueMin = 0.0;
  double ValueMax = 0.0;
};

// Empty when the arrays can be fitted and drawn for `quantity`; otherwise
// what does not fit (None included), as a message for the user.
std::string ResultSceneMismatch(const TResultData& data, TResultQuantityId quantity);

// Extents and value range from the nodes and the quantity's column, then the
// view rectangle with the margins of every viewer and label offsets of 1/75
// of the mesh's width and height. A mesh without width or height (one node,
// nodes on one line, no nodes) is given one: the other extent, or 1 when
// both are missing, centred on the nodes. Throws std::out_of_range when the
// arrays do not fit (ResultSceneMismatch).
void FitResultView(const TResultData& data, TResultQuantityId quantity, TViewState& v,
                   TValueRange& range);

// The ramp's texture coordinate of a value: the value divided by the range,
// the minimum not subtracted, so that the texture's clamping makes values at
// or above the range red and negative values green. Equal values have no
// range to divide by and all take entry 0.
float RampCoordinate(double value, const TValueRange& range);

// The ramp's coordinate when the picture has a scale to read it by: the
// range's minimum at entry 0 and its maximum at entry 255, values outside
// clamped by the texture; equal values take entry 0.
float ScaledRampCoordinate(double value, const TValueRange& range);

// Outlines at z 0.1, ramp-textured fills at z 0 and the node or element
// numbers at z 0.2. Throws std::out_of_range when the arrays do not fit.
TScene BuildResultScene(const TResultData& data, TResultQuantityId quantity, TIndexing indexing,
                        const TViewState& v, const TValueRange& range, const TColourRamp& ramp);

// A straight line through the plot, from (X1, Y1) to (X2, Y2) in model
// units, along which the values are read.
struct TSectionLine {
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
};

// What the picture carries beyond the plain plot.
struct TResultDrawing {
  TResultQuantityId Quantity = TResultQuantityId::Pressure;
  TIndexing Indexing = TIndexing::Node;
  // The legend band at the right, the marks of the smallest and largest
  // value, and fills coloured over the legend's range.
  bool Legend = false;
  // The user's range in place of the values' own; values outside it are
  // clamped to the ramp's ends.
  std::optional<TValueRange> FixedRange;
  // The mesh displaced by (u, v) times the scale, over the undeformed
  // outline in grey; needs the solver's eight columns.
  bool Deformed = false;
  double DeformationScale = 1.0;
  // The picture's size in pixels: the legend and the marks keep their size
  // in pixels whatever the zoom.
  std::int32_t ClientWidth = 0;
  std::int32_t ClientHeight = 0;
  // Device pixels of one glyph pixel. With a known picture size, node and
  // piece numbers that would run into each other are left out, as in the
  // main viewer.
  int LabelScale = 1;
  // The user's View > Mesh Lines; none until the user picks it, when the
  // outlines are drawn where they lie far enough apart (MeshLinesShown).
  std::optional<bool> MeshLines;
  // Lines of equal value over the fills, at the legend's tick values over
  // the shown range when the count is 0, otherwise at that many levels
  // evenly spaced inside it; labelled with their values where the picture's
  // size is known and there is room.
  bool ContourLines = false;
  std::int32_t ContourLevelCount = 0;
  // Crossed strokes along the principal stresses at each triangle's centre;
  // needs the solver's eight columns and is left out without them.
  bool PrincipalDirections = false;
  // A section line over the field, with a bar across each end.
  std::optional<TSectionLine> Section;
};

inline constexpr TRgba UndeformedOutlineColour{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr TRgba ResultMarkColour{0.0f, 0.0f, 0.0f, 1.0f};
// Over the fills and under the deformed outlines, so that it shows across
// the whole deformed mesh.
inline constexpr float UndeformedOutlineZ = 0.05f;
inline constexpr float ResultMarkZ = 0.45f;
// The section line over the contours, the strokes and the numbers, under the
// marks of the extremes and the legend.
inline constexpr TRgba SectionLineColour{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr float SectionLineZ = 0.4f;
inline constexpr float SectionLineWidth = 3.0f;
// Half the length of the bar across each end, in pixels.
inline constexpr int kSectionEndArm = 6;

// The quantity's value at every node, in node order.
std::vector<double> NodalValues(const TResultData& data, TResultQuantityId quantity);
// Where the nodes are drawn: as read, or displaced by (u, v) times the scale.
std::vector<TViewPoint> DrawnNodePositions(const TResultData& data, bool deformed, double scale);
// The scale that makes the largest displacement 5% of the larger of the
// fitted view's model extents; 1 when nothing moves.
double AutomaticDeformationScale(const TResultData& data, const TViewState& v);
// Whether the loaded result carries the solver's columns, which the
// deformed shape and the quantities beyond Energy need.
bool HasSolverColumns(const TResultData& data);
// The range the colours are read by: the fixed one, or the values' own.
TValueRange ShownRange(const TResultDrawing& drawing, const TValueRange& valueRange);

// The section line and the bars across its ends, which keep their size in
// pixels (a picture of unknown size is taken as 400 pixels wide).
TScene SectionLineScene(const TSectionLine& line, const TViewState& v, std::int32_t clientWidth,
                        std::int32_t clientHeight);

// The full picture. Throws std::out_of_range when the arrays do not fit.
// `meshLinesShown`, when given, receives whether the outlines are drawn.
TScene BuildResultScene(const TResultData& data, const TResultDrawing& drawing, const TViewState& v,
                        const TValueRange& valueRange, const TColourRamp& ramp,
                        bool* meshLinesShown = nullptr);

// The full picture for a window that redraws often: the contour lines and
// the principal strokes are traced again only when what they are traced
// from has changed (the mesh, where its nodes are drawn, the quantity's
// values or the levels; the stresses), not on a zoom, a pan or a resize.
class TResultScene {
public:
  TScene Build(const TResultData& data, const TResultDrawing& drawing, const TViewState& v,
               const TValueRange& valueRange, const TColourRamp& ramp,
               bool* meshLinesShown = nullptr);
  // How often each was traced, for the tests of the cache.
  std::int32_t ContourTracings() const { return contourTracings_; }
  std::int32_t PrincipalTracings() const { return principalTracings_; }

  // What a traced overlay was traced from.
  struct TTracedFrom {
    std::vector<TResultElement> Elements;
    std::vector<TViewPoint> At;
    std::vector<double> Field;
  };

private:
  std::optional<TTracedFrom> contourInputs_;
  std::vector<TContourLevel> contours_;
  std::optional<TTracedFrom> principalInputs_;
  std::vector<TPrincipalStroke> strokes_;
  std::int32_t contourTracings_ = 0;
  std::int32_t principalTracings_ = 0;
};

} // namespace orvane::scene
