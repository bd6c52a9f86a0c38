/*
 * Builds the grid block viewer's scene as an ordered list of drawing ops, plus the chart rectangle
 * and the text lines that describe one block. For every block it appends a fill colour, a unit
 * square and its number; then it adds master node numbers at the grid points, the grid lines, and
 * the selected block's square last. Depth layers the parts: fills at z 0, the selected square at
 * 0.1, lines at 0.2 and labels at 0.3. The overload taking a room builds the full scene first and
 * then drops colliding labels in op order.
 */
#include "scene/GridBlockScene.h"

#include "model/NumberText.h"
#include "model/Numbering.h"
#include "scene/DisplayGeometry.h"

namespace orvane::scene {

namespace {

// Block numbers start at 1, so 0, negatives and numbers past the last block name none.
bool NamesBlock(const TModel& m, std::int32_t b) {
  return b >= 1 && b <= static_cast<std::int64_t>(m.GridBlocks.size());
}

} // namespace

TChartRectangle ChartRectangle(const TModel& m) {
  // With ncol 10 the x range runs from -1.5 to 11.5, a margin of 1.5 on each side.
  return {-0.15 * m.ncol, 1.15 * m.ncol, -0.15 * m.nrow, 1.15 * m.nrow};
}

TChartRectangle ZoomedChartRectangle(const TModel& m, double zoom) {
  const TChartRectangle r = ChartRectangle(m);
  // The negated test also catches NaN, zero and negative zoom, which all give the unzoomed
  // rectangle.
  if (!(zoom > 0))
    return r;
  // With x from -1.5 to 11.5 the centre is 5 and the half width 6.5; zoom 2 halves that to 3.25,
  // giving 1.75 to 8.25.
  const double cx = (r.left + r.right) * 0.5, hw = (r.right - r.left) * 0.5 / zoom;
  const double cy = (r.bottom + r.top) * 0.5, hh = (r.top - r.bottom) * 0.5 / zoom;
  return {cx - hw, cx + hw, cy - hh, cy + hh};
}

std::vector<float> BlockSquare(std::int32_t i, std::int32_t j, float z) {
  // Block (i, j) covers columns i-1 to i and rows j-1 to j, so block (1, 1) is the unit square at
  // the origin.
  const auto x0 = static_cast<float>(i - 1), x1 = static_cast<float>(i);
  const auto y0 = static_cast<float>(j - 1), y1 = static_cast<float>(j);
  return {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
}

TScene BuildGridBlockScene(const TModel& m, std::int32_t selectedBlock) {
  TScene scene;
  for (std::int32_t i = 1; i <= m.ncol; ++i) {
    for (std::int32_t j = 1; j <= m.nrow; ++j) {
      // Blocks are numbered column by column: with nrow 3, block (2, 1) is number 4. GridBlocks
      // must hold at least ncol * nrow entries.
      const std::int32_t b = (i - 1) * m.nrow + j;
      const bool exists = IsExistingMaterial(m, m.GridBlocks[b - 1].Material);
      scene.ops.emplace_back(TColourOp{exists ? ExistingBlockColour : DiscardedBlockColour});
      scene.ops.emplace_back(TPolygonsOp{4, BlockSquare(i, j, 0.0f)});
      scene.ops.emplace_back(TColourOp{BlockNumberColour});
      scene.ops.emplace_back(TLabelOp{std::to_string(b), static_cast<float>(i - 0.5),
                                      static_cast<float>(j - 0.5), 0.3f});
    }
  }
  scene.ops.emplace_back(TColourOp{MasterNodeNumberColour});
  // There are ncol+1 by nrow+1 grid points; each label sits 0.05 up and right of point (i-1, j-1).
  for (std::int32_t i = 1; i <= m.ncol + 1; ++i)
    for (std::int32_t j = 1; j <= m.nrow + 1; ++j)
      scene.ops.emplace_back(TLabelOp{std::to_string(GridNumber(m.nrow + 1, i, j)),
                                      static_cast<float>(i - 1 + 0.05),
                                      static_cast<float>(j - 1 + 0.05), 0.3f});
  scene.ops.emplace_back(TColourOp{GridLineColour});
  TLinesOp lines;
  // Each pair of pushed vertices is one segment: one per column boundary from bottom to top, then
  // one per row boundary from left to right.
  const auto push = [&](double x, double y) {
    lines.xyz.insert(lines.xyz.end(), {static_cast<float>(x), static_cast<float>(y), 0.2f});
  };
  for (std::int32_t x = 0; x <= m.ncol; ++x) {
    push(x, 0);
    push(x, m.nrow);
  }
  for (std::int32_t y = 0; y <= m.nrow; ++y) {
    push(0, y);
    push(m.ncol, y);
  }
  scene.ops.emplace_back(std::move(lines));
  // A number that names no block has no square to fill.
  if (m.nrow >= 1 && NamesBlock(m, selectedBlock)) {
    const TGridPlace place = SplitGridNumber(m.nrow, selectedBlock);
    const bool exists = IsExistingMaterial(m, m.GridBlocks[selectedBlock - 1].Material);
    scene.ops.emplace_back(
        TColourOp{exists ? SelectedExistingBlockColour : SelectedDiscardedBlockColour});
    scene.ops.emplace_back(TPolygonsOp{4, BlockSquare(place.i, place.j, 0.1f)});
  }
  return scene;
}

TScene BuildGridBlockScene(const TModel& m, std::int32_t selectedBlock, const TLabelRoom& room) {
  // Block numbers are appended before master node numbers, so the placer keeps them when the two
  // collide.
  TScene scene = BuildGridBlockScene(m, selectedBlock);
  SkipOverlappingLabels(scene, room);
  return scene;
}

std::vector<std::string> BlockInfoLines(const TModel& m, std::int32_t s) {
  std::vector<std::string> lines;
  lines.push_back("Block Index: " + std::to_string(s));
  // Nothing more can be said of a number that names no block.
  if (!NamesBlock(m, s))
    return lines;
  TOutline X{}, Y{};
  // Passing true asks for the corners of the shaped geometry.
  BlockOutline(m, s, true, X, Y);
  lines.emplace_back("Vertices:");
  for (std::size_t c = 0; c < 4; ++c)
    lines.push_back("  (" + FormatFixed2(X[c]) + ", " + FormatFixed2(Y[c]) + ")");
  lines.emplace_back("Material:");
  const std::int32_t material = m.GridBlocks[s - 1].Material;
  if (IsExistingMaterial(m, material)) {
    const TMaterial& t = m.Materials[material - 1];
    lines.push_back("  Elastic " + FormatFixed2(t.Elastic));
    lines.push_back("  PossionRate " + FormatFixed2(t.PossionRate));
    lines.push_back("  UnitWeight " + FormatFixed2(t.UnitWeight));
    // An elastic material has no strength to show, and shows what it
    // always did.
    const TStrength strength = StrengthOf(m, static_cast<std::size_t>(material) - 1);
    if (strength.Model == 1) {
      lines.emplace_back("  Model Mohr-Coulomb");
      lines.push_back("  Cohesion " + FormatFixed2(strength.Cohesion));
      lines.push_back("  FrictionAngle " + FormatFixed2(strength.FrictionAngle));
      lines.push_back("  DilatancyAngle " + FormatFixed2(strength.DilatancyAngle));
    }
  } else {
    lines.emplace_back("this block is unavailable");
  }
  return lines;
}

} // namespace orvane::scene
