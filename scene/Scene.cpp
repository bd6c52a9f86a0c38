/*
 * Plays a scene's recorded operations, in order, against a drawing interface. TRecordingGl goes
 * the other way: each drawing call becomes an op appended to Calls, so replaying a scene into a
 * recorder gives back its ops.
 */
#include "scene/Scene.h"

namespace orvane::scene {

namespace {

// Merges the lambdas into one visitor. std::visit needs a matching lambda for every alternative of
// TSceneOp, or the code does not compile.
template <class... F> struct TOverload : F... { using F::operator()...; };

} // namespace

void ReplayScene(const TScene& scene, IGl& gl) {
  const TOverload replay{
      [&](const TColourOp& op) { gl.Colour(op.rgba); },
      [&](const TLineWidthOp& op) { gl.LineWidth(op.width); },
      [&](const TLineLoopsOp& op) { gl.LineLoops(op.verticesPerLoop, op.xyz); },
      [&](const TLinesOp& op) { gl.Lines(op.xyz); },
      [&](const TPolygonsOp& op) { gl.Polygons(op.verticesPerPolygon, op.xyz); },
      [&](const TLabelOp& op) { gl.Label(op.text, op.x, op.y, op.z); },
      [&](const TRampTextureOp& op) { gl.RampTexture(op.rgba); },
      [&](const TTexturedPolygonsOp& op) {
        gl.TexturedPolygons(op.verticesPerPolygon, op.xyz, op.s);
      },
  };
  // The ops are replayed in their stored order, so a colour or line-width op applies to the
  // drawing ops that follow it.
  for (const TSceneOp& op : scene.ops)
    std::visit(replay, op);
}

void TRecordingGl::Colour(const TRgba& rgba) {
  Calls.ops.emplace_back(TColourOp{rgba});
}

void TRecordingGl::LineWidth(float width) {
  Calls.ops.emplace_back(TLineWidthOp{width});
}

void TRecordingGl::LineLoops(int verticesPerLoop, std::span<const float> xyz) {
  // The span's floats are copied into the op's own vector, so the recorded op keeps its data after
  // the call returns.
  Calls.ops.emplace_back(TLineLoopsOp{verticesPerLoop, {xyz.begin(), xyz.end()}});
}

void TRecordingGl::Lines(std::span<const float> xyz) {
  Calls.ops.emplace_back(TLinesOp{{xyz.begin(), xyz.end()}});
}

void TRecordingGl::Polygons(int verticesPerPolygon, std::span<const float> xyz) {
  Calls.ops.emplace_back(TPolygonsOp{verticesPerPolygon, {xyz.begin(), xyz.end()}});
}

void TRecordingGl::Label(std::string_view text, float x, float y, float z) {
  Calls.ops.emplace_back(TLabelOp{std::string(text), x, y, z});
}

void TRecordingGl::RampTexture(std::span<const std::uint8_t> rgba) {
  Calls.ops.emplace_back(TRampTextureOp{{rgba.begin(), rgba.end()}});
}

void TRecordingGl::TexturedPolygons(int verticesPerPolygon, std::span<const float> xyz,
                                    std::span<const float> s) {
  Calls.ops.emplace_back(
      TTexturedPolygonsOp{verticesPerPolygon, {xyz.begin(), xyz.end()}, {s.begin(), s.end()}});
}

} // namespace orvane::scene
