/*
 * Lays out the result legend and the extreme-value marks in pixels and turns them into model
 * coordinates through a TPixelFrame, so both stay fixed on screen while the view moves.
 * WidenForLegend and LegendLeft must agree on the band: the first grows the view by kLegendBand of
 * its height, the second finds that band's left edge in the picture. The fixed-range helpers read
 * and write the user's range text, and LegendNotes supplies the lines BuildResultLegend stacks
 * under the title.
 */
#include "scene/ResultLegend.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::scene {

namespace {

// Clamping keeps huge model coordinates finite in float rather than letting them turn into
// infinity.
float ToFloat(double value) {
  constexpr double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -limit, limit));
}

void Push(std::vector<float>& xyz, const TPixelFrame& f, double px, double py, float z) {
  xyz.push_back(ToFloat(f.X(px)));
  xyz.push_back(ToFloat(f.Y(py)));
  xyz.push_back(z);
}

void Text(TScene& scene, const TPixelFrame& f, const std::string& text, double px, double py) {
  scene.ops.emplace_back(TLabelOp{text, ToFloat(f.X(px)), ToFloat(f.Y(py)), LegendTextZ});
}

} // namespace

void WidenForLegend(TViewState& v) {
  // ViewWidth over AspectRatio is the view's height in units, so extra covers kLegendBand picture
  // heights: a view 0 to 10 at aspect 2 gains 2.5, reaching 12.5 at aspect 2.5, and width over
  // aspect stays 5.
  const double extra = kLegendBand * v.ViewWidth / v.AspectRatio;
  v.AspectRatio += kLegendBand;
  v.ViewRight += extra;
  v.ViewWidth = v.ViewRight - v.ViewLeft;
}

std::int32_t LegendLeft(std::int32_t width, std::int32_t height) {
  // A 900 by 400 picture has a 200-pixel band starting at 700; a picture narrower than the band
  // starts it at 0.
  const auto band = static_cast<std::int32_t>(std::lround(kLegendBand * height));
  return std::max(0, width - band);
}

std::string FixedRangeProblem(const std::string& text, std::optional<TValueRange>& range) {
  std::vector<double> numbers;
  // Checks run in order: an unreadable word, then no numbers (which clears the range), then a
  // count other than two, then order; range changes only on the two accepted paths.
  if (std::string problem = ParseRealList(text, numbers); !problem.empty())
    return problem;
  if (numbers.empty()) {
    range.reset();
    return {};
  }
  if (numbers.size() != 2)
    return kFixedRangeNeedsTwo;
  // Strictly below: 1 1 is refused.
  if (!(numbers[0] < numbers[1]))
    return kFixedRangeOutOfOrder;
  range = TValueRange{numbers[0], numbers[1]};
  return {};
}

bool ParseFixedRange(const std::string& text, std::optional<TValueRange>& range) {
  return FixedRangeProblem(text, range).empty();
}

std::string FixedRangeText(const std::optional<TValueRange>& range) {
  if (!range)
    return {};
  return FormatGeneral(range->ValueMin) + " " + FormatGeneral(range->ValueMax);
}

std::vector<std::string> LegendNotes(const TLegendContent& content) {
  std::vector<std::string> notes;
  // The factor in full: it is a multiple of 1e-4, which the legend's four
  // digits would round away.
  if (content.FactorOfSafety)
    notes.push_back("Factor of safety " + FormatGeneral(*content.FactorOfSafety));
  if (content.Fixed)
    notes.push_back(content.Clamped ? "Fixed range, clamped" : "Fixed range");
  if (content.DeformationScale)
    notes.push_back("Deformed x" + FormatLegendNumber(*content.DeformationScale));
  return notes;
}

TScene BuildResultLegend(const TLegendContent& content, const TPixelFrame& frame) {
  TScene scene;
  if (frame.Width <= 0 || frame.Height <= 0)
    return scene;
  const double w = frame.Width;
  const double h = frame.Height;
  // The panel spans the full height, from the band's left edge to the picture's right edge.
  const double left = LegendLeft(frame.Width, frame.Height);

  scene.ops.emplace_back(TColourOp{LegendPanelColour});
  TPolygonsOp panel{4, {}};
  Push(panel.xyz, frame, left, 0, LegendPanelZ);
  Push(panel.xyz, frame, w, 0, LegendPanelZ);
  Push(panel.xyz, frame, w, h, LegendPanelZ);
  Push(panel.xyz, frame, left, h, LegendPanelZ);
  scene.ops.emplace_back(std::move(panel));

  scene.ops.emplace_back(TColourOp{LegendTextColour});
  // A line longer than the band starts further left, over the plot's right
  // margin, rather than run off the picture.
  const auto textX = [&](const std::string& text) {
    const double width = static_cast<double>(text.size()) * LabelGlyphAdvance;
    // The line starts at the band's margin unless it would pass the right margin, and never left
    // of pixel 0.
    return std::max(0.0, std::min(left + kLegendMargin, w - kLegendMargin - width));
  };
  // The first baseline sits one line plus 2 pixels under the top; each note goes a line lower.
  double lineY = h - kLegendLine - 2;
  Text(scene, frame, content.Title, textX(content.Title), lineY);
  for (const std::string& note : LegendNotes(content)) {
    lineY -= kLegendLine;
    Text(scene, frame, note, textX(note), lineY);
  }

  const double barLeft = left + kLegendMargin;
  const double barRight = barLeft + kLegendBarWidth;
  const double barBottom = 2 * kLegendMargin;
  // However far the notes push lineY down, the bar keeps at least one line of height above its
  // foot.
  const double barTop = std::max(lineY - 2 * kLegendMargin, barBottom + kLegendLine);
  const TValueRange& r = content.Range;
  const bool spread = r.ValueMax - r.ValueMin > 0.0;

  TTexturedPolygonsOp bar{4, {}, {}};
  Push(bar.xyz, frame, barLeft, barBottom, LegendBarZ);
  Push(bar.xyz, frame, barRight, barBottom, LegendBarZ);
  Push(bar.xyz, frame, barRight, barTop, LegendBarZ);
  Push(bar.xyz, frame, barLeft, barTop, LegendBarZ);
  // The foot at entry 0, the head at the far end of entry 255.
  bar.s = spread ? std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f} : std::vector<float>(4, 0.0f);
  scene.ops.emplace_back(std::move(bar));

  TLineLoopsOp outline{4, {}};
  Push(outline.xyz, frame, barLeft, barBottom, LegendTextZ);
  Push(outline.xyz, frame, barRight, barBottom, LegendTextZ);
  Push(outline.xyz, frame, barRight, barTop, LegendTextZ);
  Push(outline.xyz, frame, barLeft, barTop, LegendTextZ);
  scene.ops.emplace_back(std::move(outline));

  TLinesOp ticks;
  const auto value = [&](double fraction, double shown) {
    const double y = barBottom + fraction * (barTop - barBottom);
    Push(ticks.xyz, frame, barRight, y, LegendTextZ);
    Push(ticks.xyz, frame, barRight + kLegendTick, y, LegendTextZ);
    // Glyphs stand on their baseline: lower it by half their height.
    Text(scene, frame, FormatLegendNumber(shown), barRight + kLegendTick + kLegendMargin,
         y - kLegendTextDrop);
  };
  if (spread) {
    for (int k = 0; k <= 4; ++k)
      value(k / 4.0, k == 4 ? r.ValueMax : r.ValueMin + k * (r.ValueMax - r.ValueMin) / 4);
  } else {
    value(0.5, r.ValueMin);
  }
  scene.ops.emplace_back(std::move(ticks));
  return scene;
}

TScene BuildExtremeMarks(const std::vector<TViewPoint>& at, const std::vector<double>& values,
                         const TPixelFrame& frame, std::int32_t plotRight) {
  TScene scene;
  // at must have a point for every value.
  if (values.empty() || at.size() < values.size() || frame.Width <= 0 || frame.Height <= 0)
    return scene;
  std::size_t low = 0, high = 0;
  // Strict comparisons keep the first node with each extreme value.
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (values[i] < values[low])
      low = i;
    if (values[i] > values[high])
      high = i;
  }
  // The arm in model units, so each cross reaches kMarkArm pixels each way whatever the zoom.
  const double ax = kMarkArm * frame.UnitsPerPixelX();
  const double ay = kMarkArm * frame.UnitsPerPixelY();
  scene.ops.emplace_back(TColourOp{ResultMarkColour});
  TLinesOp crosses;
  std::vector<TLabelOp> texts;
  const auto mark = [&](std::size_t i, const std::string& prefix) {
    const TViewPoint& p = at[i];
    // Two diagonals, d = -1 and 1, make an X.
    for (const double d : {-1.0, 1.0}) {
      crosses.xyz.insert(crosses.xyz.end(),
                         {ToFloat(p.x - ax), ToFloat(p.y - d * ay), ResultMarkZ, ToFloat(p.x + ax),
                          ToFloat(p.y + d * ay), ResultMarkZ});
    }
    std::string text = prefix + FormatLegendNumber(values[i]);
    // In pixels from the picture's lower left corner.
    const double px = (p.x - frame.View.ViewLeft) / frame.UnitsPerPixelX();
    const double py = (p.y - frame.View.ViewBottom) / frame.UnitsPerPixelY();
    const double width = static_cast<double>(text.size()) * LabelGlyphAdvance;
    const double right = plotRight > 0 ? plotRight : frame.Width;
    double x = px + 1.5 * kMarkArm;
    // The text moves left only when it would pass the right edge and fits left of the cross;
    // otherwise it stays on the right.
    if (x + width > right && px - 1.5 * kMarkArm - width >= 0)
      x = px - 1.5 * kMarkArm - width;
    double y = py + kMarkArm;
    if (y + LabelGlyphAscent > frame.Height && py - kMarkArm - LabelGlyphAscent >= 0)
      y = py - kMarkArm - LabelGlyphAscent;
    texts.push_back(
        TLabelOp{std::move(text), ToFloat(frame.X(x)), ToFloat(frame.Y(y)), ResultMarkZ});
  };
  if (values[low] == values[high]) {
    mark(low, "");
  } else {
    mark(low, "Min ");
    mark(high, "Max ");
  }
  // The crosses go before the texts, all in the mark colour set above.
  scene.ops.emplace_back(std::move(crosses));
  for (TLabelOp& t : texts)
    scene.ops.emplace_back(std::move(t));
  return scene;
}

} // namespace orvane::scene
