#pragma once
// The real drawing interface over fixed-function OpenGL 1.1: outlines from
// vertex arrays, labels from the glyph display lists. It needs a current
// context and makes no window-system call, so the windows and the headless
// renderer share it.

#include "scene/Scene.h"
#include "scene/ViewState.h"

#include <string>

namespace orvane::scene {

class TGlRenderer : public IGl {
public:
  TGlRenderer() = default;
  // `labelScale`: the scale the glyph lists were built at. With `labelHalo`
  // every label gets a rim of the clear colour, one glyph pixel wide, so it
  // stays readable where it crosses a line of its own colour.
  TGlRenderer(int labelScale, bool labelHalo) : labelScale_(labelScale), labelHalo_(labelHalo) {}

  void Colour(const TRgba& rgba) override;
  void LineWidth(float width) override;
  void LineLoops(int verticesPerLoop, std::span<const float> xyz) override;
  void Lines(std::span<const float> xyz) override;
  void Polygons(int verticesPerPolygon, std::span<const float> xyz) override;
  void Label(std::string_view text, float x, float y, float z) override;
  // Loads the table into the context's default one-dimensional texture, with
  // clamping and nearest filtering, its colour replacing the current one.
  void RampTexture(std::span<const std::uint8_t> rgba) override;
  // One-dimensional texturing is on for these polygons only.
  void TexturedPolygons(int verticesPerPolygon, std::span<const float> xyz,
                        std::span<const float> s) override;

private:
  int labelScale_ = 1;
  bool labelHalo_ = false;
};

// Display lists 33..127 for the codes 32..126 in the current context, the
// glyphs enlarged `scale` times (LabelScale of the screen), and the list
// base 1.
void BuildLabelGlyphLists(int scale = 1);

// The clear colour of every OpenGL window and the depth test.
void SetViewerGlState();

// Normal render mode, cleared buffers, the look-at from (0, 0, 1) towards the
// origin with y up, and the orthographic view rectangle from z 0 to 2.
void SetupCamera(const TViewState& v);
void SetupCamera(double left, double right, double bottom, double top);

// The first pending OpenGL error, as its code; 0 for none.
unsigned ReadGlError();
// The texts that the OpenGL errors of version 1.1 have.
std::string GlErrorText(unsigned code);

} // namespace orvane::scene
