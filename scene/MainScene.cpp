/*
 * Builds the main viewer's scene: the outlines of the existing pieces at the chosen division
 * level, their node or piece numbers, optional node coordinates, the selected block's outline and
 * the boundary lines. LevelRow picks per level the item and used-node lists, the outline function
 * and the vertex count, and the passes read everything through it. Each colour op comes before the
 * ops it colours. The overload with a room hands a placer to the level pass, so label text is made
 * only for labels that stay, and then passes the scene to ApplyMeshLines. FitMainView sets the
 * view extent and the label offsets.
 */
#include "scene/MainScene.h"

#include "model/NumberText.h"
#include "model/Numbering.h"
#include "scene/DisplayGeometry.h"
#include "scene/MeshLines.h"

#include <string>
#include <utility>
#include <vector>

namespace orvane::scene {

namespace {

// The references point into the model, so a row must not outlive the model it came from.
struct TLevelRow {
  const TIntArray& items;
  const TIntArray& nodes;
  void (*outline)(const TModel&, std::int32_t, bool, TOutline&, TOutline&);
  int vertices;
};

TLevelRow LevelRow(const TModel& m, TDivisionLevel level) {
  switch (level) {
  case TDivisionLevel::Master:
    return {m.ExistingBlocks, m.MasterUsedNodes, ExistingBlockOutline, 4};
  case TDivisionLevel::Element:
    return {m.ExistingElements, m.ElementUsedNodes, ExistingElementOutline, 4};
  case TDivisionLevel::SubElement:
    break;
  }
  // SubElement, and any value the switch does not list, uses sub-elements with six-vertex
  // outlines.
  return {m.ExistingSubElements, m.SubUsedNodes, ExistingSubElementOutline, 6};
}

TViewPoint NodePoint(const TModel& m, TDivisionLevel level, std::int32_t n, bool shaped) {
  if (level == TDivisionLevel::Master) {
    const TMasterNode& node = m.MasterNodes[n - 1];
    return shaped ? TViewPoint{node.ShapedX, node.ShapedY}
                  : TViewPoint{node.UnshapedX, node.UnshapedY};
  }
  // Element node numbers map to sub nodes through ElementNodeToSubNode; sub-element numbers are
  // sub node numbers already. All numbers are 1-based.
  const std::int32_t sub = level == TDivisionLevel::Element ? m.ElementNodeToSubNode[n - 1] : n;
  const TSubNode& node = m.SubNodes[sub - 1];
  return shaped ? TViewPoint{node.ShapedX, node.ShapedY}
                : TViewPoint{node.UnshapedX, node.UnshapedY};
}

void PushVertex(std::vector<float>& xyz, double x, double y, float z) {
  xyz.push_back(static_cast<float>(x));
  xyz.push_back(static_cast<float>(y));
  xyz.push_back(z);
}

// Matches the length of std::to_string(n) without building the string: 0 and 9 give 1, 110 gives
// 3.
std::size_t Digits(std::size_t n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10)
    ++digits;
  return digits;
}

TLabelOp Label(std::string text, double x, double y) {
  return {std::move(text), static_cast<float>(x), static_cast<float>(y), MainLabelZ};
}

} // namespace

void FitMainView(const TModel& m, TViewState& v) {
  std::vector<TViewPoint> points;
  points.reserve(m.MasterNodes.size());
  for (const TMasterNode& n : m.MasterNodes)
    points.push_back({n.ShapedX, n.ShapedY});
  // Offsets are the model's width and height divided by NSX and NSY and scaled: width 100 with NSX
  // 10 gives an x offset of 1.5.
  const double nsx = m.NSX();
  const double nsy = m.NSY();
  // The extent reaches the last grid line's position on each axis, or 0 when the lines are empty.
  FitView(v, 0.0, m.XGridLines.empty() ? 0.0 : m.XGridLines[m.ncol].Position, 0.0,
          m.YGridLines.empty() ? 0.0 : m.YGridLines[m.nrow].Position, points,
          [nsx, nsy](TViewState& s) {
            s.LabelOffsetX = 0.15 * s.ModelWidth / nsx;
            s.LabelOffsetY = 0.05 * s.ModelHeight / nsy;
          });
}

void AppendLevelPass(const TModel& m, const TMainSceneSettings& s, double labelOffsetX,
                     double labelOffsetY, TScene& scene, TLabelPlacer* placer) {
  // A number's text is made only once the placer keeps it: on a large mesh
  // most numbers have no room.
  const auto number = [&](std::size_t n, double x, double y) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Without a placer every number is added.
    if (!placer || placer->Keep(fx, fy, Digits(n)))
      scene.ops.emplace_back(TLabelOp{std::to_string(n), fx, fy, MainLabelZ});
  };
  const TLevelRow row = LevelRow(m, s.DivisionLevel);
  const auto itemCount = static_cast<std::int32_t>(row.items.size());
  TOutline X{}, Y{};

  scene.ops.emplace_back(TColourOp{MainOutlineColour});
  scene.ops.emplace_back(TLineWidthOp{1.0f});
  TLineLoopsOp loops{row.vertices, {}};
  // Reserving one level's worth of floats avoids repeated reallocation on large meshes.
  loops.xyz.reserve(static_cast<std::size_t>(itemCount) * row.vertices * 3);
  for (std::int32_t k = 1; k <= itemCount; ++k) {
    row.outline(m, k, s.Shaped, X, Y);
    for (int i = 0; i < row.vertices; ++i)
      PushVertex(loops.xyz, X[i], Y[i], 0.0f);
  }
  // An empty vertex list adds no loop op, though the colour and width ops stay.
  if (!loops.xyz.empty())
    scene.ops.emplace_back(std::move(loops));

  scene.ops.emplace_back(TColourOp{MainNumberColour});
  if (s.Indexing == TIndexing::Node) {
    // Nodes are numbered by their position in the used-node list, not by their number in the
    // model.
    for (std::size_t j = 1; j <= row.nodes.size(); ++j) {
      const TViewPoint p = NodePoint(m, s.DivisionLevel, row.nodes[j - 1], s.Shaped);
      number(j, p.x + labelOffsetX, p.y + labelOffsetY);
    }
  } else if (s.Indexing == TIndexing::Piece) {
    TTurnFlags R{};
    for (std::int32_t k = 1; k <= itemCount; ++k) {
      TLabelPoint p;
      // Sub-elements take their anchor from the triangle; the quad levels take it from the outline
      // after its turns are classified.
      if (s.DivisionLevel == TDivisionLevel::SubElement) {
        p = TriangleLabelAnchor(m, row.items[k - 1], s.Shaped);
      } else {
        row.outline(m, k, s.Shaped, X, Y);
        ClassifyTurns(4, X, Y, R);
        p = QuadLabelAnchor(X, Y, R);
      }
      number(static_cast<std::size_t>(k), p.x, p.y);
    }
  }

  // The colour op is added even when coordinates are off.
  scene.ops.emplace_back(TColourOp{MainCoordinateColour});
  if (s.Coordinate) {
    for (const std::int32_t n : row.nodes) {
      const TViewPoint p = NodePoint(m, s.DivisionLevel, n, s.Shaped);
      // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
      // "(" + std::string, and the Release build treats warnings as errors.
      std::string text = "(";
      text += FormatFixed2(p.x);
      text += ", ";
      text += FormatFixed2(p.y);
      text += ")";
      // Coordinates sit a little right of the node and five label offsets below it, under its
      // number.
      TLabelOp label = Label(std::move(text), p.x + 0.3 * labelOffsetX, p.y - 5 * labelOffsetY);
      if (!placer || placer->Keep(label))
        scene.ops.emplace_back(std::move(label));
    }
  }
}

void AppendSelectedBlock(const TModel& m, bool shaped, std::int32_t selectedBlock, TScene& scene) {
  // A number that names no block (nothing open yet, or a grid made smaller)
  // outlines nothing rather than reading past the blocks.
  if (selectedBlock < 1 || selectedBlock > static_cast<std::int64_t>(m.GridBlocks.size()))
    return;
  // A block whose material does not exist gets no outline.
  if (!IsExistingMaterial(m, m.GridBlocks[selectedBlock - 1].Material))
    return;
  TOutline X{}, Y{};
  BlockOutline(m, selectedBlock, shaped, X, Y);
  TLineLoopsOp loop{4, {}};
  for (std::size_t i = 0; i < 4; ++i)
    PushVertex(loop.xyz, X[i], Y[i], 0.2f);
  scene.ops.emplace_back(TColourOp{SelectedBlockColour});
  scene.ops.emplace_back(std::move(loop));
}

void AppendBoundaries(const TModel& m, bool shaped, TScene& scene) {
  const auto entries = [&](const std::vector<TBoundary>& list, const TRgba& colour, float width,
                           float z) {
    scene.ops.emplace_back(TLineWidthOp{width});
    for (const TBoundary& b : list) {
      scene.ops.emplace_back(TColourOp{colour});
      TLinesOp lines;
      // Each consecutive pair of master nodes is one segment; a boundary with fewer than two nodes
      // adds only its colour op.
      for (std::size_t i = 0; i + 1 < b.MasterNodeList.size(); ++i) {
        const TViewPoint p = NodePoint(m, TDivisionLevel::Master, b.MasterNodeList[i], shaped);
        const TViewPoint q = NodePoint(m, TDivisionLevel::Master, b.MasterNodeList[i + 1], shaped);
        PushVertex(lines.xyz, p.x, p.y, z);
        PushVertex(lines.xyz, q.x, q.y, z);
      }
      if (!lines.xyz.empty())
        scene.ops.emplace_back(std::move(lines));
    }
  };
  // On an edge that carries both, the narrower kinematic line lies inside
  // the wider traction line, so both colours show.
  entries(m.Tractions, TractionColour, TractionLineWidth, TractionZ);
  entries(m.Kinematics, KinematicColour, KinematicLineWidth, KinematicZ);
  // The width goes back to 1 so that ops after the boundaries are not drawn wide.
  scene.ops.emplace_back(TLineWidthOp{1.0f});
}

TScene BuildMainScene(const TModel& m, const TMainSceneSettings& s, const TViewState& v,
                      std::int32_t selectedBlock) {
  TScene scene;
  // No placer is passed, so every label is kept.
  AppendLevelPass(m, s, v.LabelOffsetX, v.LabelOffsetY, scene);
  AppendSelectedBlock(m, s.Shaped, selectedBlock, scene);
  AppendBoundaries(m, s.Shaped, scene);
  return scene;
}

TScene BuildMainScene(const TModel& m, const TMainSceneSettings& s, const TViewState& v,
                      std::int32_t selectedBlock, const TLabelRoom& room, bool* meshLinesShown) {
  TScene scene;
  // The level's labels are the scene's only ones: placed as they are made.
  TLabelPlacer placer(room);
  AppendLevelPass(m, s, v.LabelOffsetX, v.LabelOffsetY, scene, &placer);
  AppendSelectedBlock(m, s.Shaped, selectedBlock, scene);
  AppendBoundaries(m, s.Shaped, scene);
  // The level's outlines come first in the scene.
  const bool shown = ApplyMeshLines(scene, s.MeshLines, room);
  if (meshLinesShown)
    *meshLinesShown = shown;
  return scene;
}

} // namespace orvane::scene
