#pragma once
// A scene: what a viewer draws, as plain data computed from the model. The
// windows and orvane-batch replay it through IGl; tests read it back through
// the recording implementation.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane::scene {

using TRgba = std::array<float, 4>;

struct TColourOp {
  TRgba rgba{};
};
struct TLineWidthOp {
  float width = 1.0f;
};
// Closed loops of `verticesPerLoop` vertices each, packed x, y, z.
struct TLineLoopsOp {
  int verticesPerLoop = 0;
  std::vector<float> xyz;
};
// Separate segments, two vertices each.
struct TLinesOp {
  std::vector<float> xyz;
};
// Filled convex polygons of `verticesPerPolygon` vertices each.
struct TPolygonsOp {
  int verticesPerPolygon = 0;
  std::vector<float> xyz;
};
// The colour table of the textured fills: one-dimensional, RGBA bytes per
// entry, clamped at both ends and sampled without blending neighbours.
struct TRampTextureOp {
  std::vector<std::uint8_t> rgba;
};
// Polygons coloured by the ramp texture alone: one texture coordinate per
// vertex, in `s`, beside the packed x, y, z.
struct TTexturedPolygonsOp {
  int verticesPerPolygon = 0;
  std::vector<float> xyz;
  std::vector<float> s;
};
struct TLabelOp {
  std::string text;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

using TSceneOp = std::variant<TColourOp, TLineWidthOp, TLineLoopsOp, TLinesOp, TPolygonsOp,
                              TLabelOp, TRampTextureOp, TTexturedPolygonsOp>;

struct TScene {
  std::vector<TSceneOp> ops;
  void Append(const TScene& other) { ops.insert(ops.end(), other.ops.begin(), other.ops.end()); }
};

// The thin drawing interface: the real one speaks OpenGL 1.1, the recording
// one keeps the calls for tests.
class IGl {
public:
  virtual ~IGl() = default;
  virtual void Colour(const TRgba& rgba) = 0;
  virtual void LineWidth(float width) = 0;
  virtual void LineLoops(int verticesPerLoop, std::span<const float> xyz) = 0;
  virtual void Lines(std::span<const float> xyz) = 0;
  virtual void Polygons(int verticesPerPolygon, std::span<const float> xyz) = 0;
  virtual void Label(std::string_view text, float x, float y, float z) = 0;
  virtual void RampTexture(std::span<const std::uint8_t> rgba) = 0;
  virtual void TexturedPolygons(int verticesPerPolygon, std::span<const float> xyz,
                                std::span<const float> s) = 0;
};

void ReplayScene(const TScene& scene, IGl& gl);

// Keeps every call as a scene op, in order.
class TRecordingGl : public IGl {
public:
  void Colour(const TRgba& rgba) override;
  void LineWidth(float width) override;
  void LineLoops(int verticesPerLoop, std::span<const float> xyz) override;
  void Lines(std::span<const float> xyz) override;
  void Polygons(int verticesPerPolygon, std::span<const float> xyz) override;
  void Label(std::string_view text, float x, float y, float z) override;
  void RampTexture(std::span<const std::uint8_t> rgba) override;
  void TexturedPolygons(int verticesPerPolygon, std::span<const float> xyz,
                        std::span<const float> s) override;

  TScene Calls;
};

} // namespace orvane::scene
