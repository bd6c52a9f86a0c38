#include "scene/GlRenderer.h"

#include "scene/LabelGlyphs.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::scene {

void TGlRenderer::Colour(const TRgba& rgba) {
  glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void TGlRenderer::LineWidth(float width) {
  glLineWidth(width);
}

namespace {

// One draw call for the whole batch: a call per figure costs more than its
// pixels once a mesh has many thousand figures. Loops become their sides as
// separate segments and convex polygons the fans of triangles that OpenGL
// would cut them into, both through an index array (OpenGL 1.1 has no call
// that draws several loops or polygons at once).
void DrawIndexed(GLenum mode, std::span<const float> xyz, const std::vector<GLuint>& indices) {
  if (indices.empty())
    return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz.data());
  glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
  glDisableClientState(GL_VERTEX_ARRAY);
}

std::size_t WholeFigures(int vertices, std::span<const float> xyz) {
  return vertices > 0 ? xyz.size() / 3 / static_cast<std::size_t>(vertices) : 0;
}

std::vector<GLuint> LoopSides(int vertices, std::size_t figures) {
  std::vector<GLuint> indices;
  if (vertices < 2)
    return indices;
  indices.reserve(figures * static_cast<std::size_t>(vertices) * 2);
  for (std::size_t f = 0; f < figures; ++f) {
    const auto first = static_cast<GLuint>(f * static_cast<std::size_t>(vertices));
    for (int i = 0; i < vertices; ++i) {
      indices.push_back(first + static_cast<GLuint>(i));
      indices.push_back(first + static_cast<GLuint>((i + 1) % vertices));
    }
  }
  return indices;
}

std::vector<GLuint> PolygonFans(int vertices, std::size_t figures) {
  std::vector<GLuint> indices;
  if (vertices < 3)
    return indices;
  indices.reserve(figures * static_cast<std::size_t>(vertices - 2) * 3);
  for (std::size_t f = 0; f < figures; ++f) {
    const auto first = static_cast<GLuint>(f * static_cast<std::size_t>(vertices));
    for (int i = 1; i + 1 < vertices; ++i) {
      indices.push_back(first);
      indices.push_back(first + static_cast<GLuint>(i));
      indices.push_back(first + static_cast<GLuint>(i + 1));
    }
  }
  return indices;
}

} // namespace

void TGlRenderer::LineLoops(int verticesPerLoop, std::span<const float> xyz) {
  // A loop of two vertices is drawn as its one segment there and back.
  DrawIndexed(GL_LINES, xyz, LoopSides(verticesPerLoop, WholeFigures(verticesPerLoop, xyz)));
}

void TGlRenderer::Lines(std::span<const float> xyz) {
  if (xyz.empty())
    return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, xyz.data());
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(xyz.size() / 3));
  glDisableClientState(GL_VERTEX_ARRAY);
}

void TGlRenderer::Polygons(int verticesPerPolygon, std::span<const float> xyz) {
  DrawIndexed(GL_TRIANGLES, xyz,
              PolygonFans(verticesPerPolygon, WholeFigures(verticesPerPolygon, xyz)));
}

void TGlRenderer::RampTexture(std::span<const std::uint8_t> rgba) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The default texture object: nothing else in these contexts uses one, and
  // a fresh upload at every redraw needs no name kept between redraws.
  glBindTexture(GL_TEXTURE_1D, 0);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, static_cast<GLsizei>(rgba.size() / 4), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_REPLACE));
}

void TGlRenderer::TexturedPolygons(int verticesPerPolygon, std::span<const float> xyz,
                                   std::span<const float> s) {
  // A vertex without its coordinate is not drawn: the arrays are read only
  // as far as both reach.
  const std::size_t count = std::min(xyz.size() / 3, s.size());
  if (verticesPerPolygon <= 0 || count == 0)
    return;
  glEnable(GL_TEXTURE_1D);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(1, GL_FLOAT, 0, s.data());
  DrawIndexed(
      GL_TRIANGLES, xyz,
      PolygonFans(verticesPerPolygon, WholeFigures(verticesPerPolygon, xyz.first(count * 3))));
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_1D);
}

void TGlRenderer::Label(std::string_view text, float x, float y, float z) {
  // Only the codes with a glyph reach the lists, so that a list another
  // part of the context might own is never called by a stray character.
  std::string drawn;
  drawn.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= FirstLabelCode && code <= LastLabelCode)
      drawn.push_back(c);
  }
  glRasterPos3f(x, y, z);
  if (drawn.empty())
    return;
  const auto count = static_cast<GLsizei>(drawn.size());
  glCallLists(count, GL_UNSIGNED_BYTE, drawn.data());
  if (!labelHalo_)
    return;
  // The rim goes after the text: at the text's own depth it cannot cover a
  // pixel of the text, which the depth test keeps. One pass of the rim
  // lists draws what four passes of the text, moved a glyph pixel each way,
  // would.
  GLfloat colour[4], clear[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glColor4fv(clear);
  glRasterPos3f(x, y, z); // takes the rim's colour
  glListBase(LabelRimListBase);
  glCallLists(count, GL_UNSIGNED_BYTE, drawn.data());
  glListBase(LabelListBase);
  glColor4fv(colour);
}

void BuildLabelGlyphLists(int scale) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (unsigned code = FirstLabelCode; code <= LastLabelCode; ++code) {
    const auto glyph = ScaledLabelGlyph(static_cast<unsigned char>(code), std::max(scale, 1));
    glNewList(code + LabelListBase, GL_COMPILE);
    glBitmap(glyph->width, glyph->height, 0.0f,
             static_cast<float>(LabelGlyphDescent * std::max(scale, 1)),
             static_cast<float>(LabelGlyphAdvance * std::max(scale, 1)), 0.0f, glyph->rows.data());
    glEndList();
    const auto rim = LabelGlyphRim(static_cast<unsigned char>(code), std::max(scale, 1));
    glNewList(code + LabelRimListBase, GL_COMPILE);
    glBitmap(rim->width, rim->height, static_cast<float>(std::max(scale, 1)),
             static_cast<float>((LabelGlyphDescent + 1) * std::max(scale, 1)),
             static_cast<float>(LabelGlyphAdvance * std::max(scale, 1)), 0.0f, rim->rows.data());
    glEndList();
  }
  glListBase(LabelListBase);
}

void SetViewerGlState() {
  glClearColor(0.8f, 0.8f, 0.8f, 1.0f);
  glEnable(GL_DEPTH_TEST);
}

namespace {

void MultiplyLookAt() {
  // The look-at from eye (0, 0, 1) to the origin with up (0, 1, 0): the
  // side, up and backward axes are the unit axes, so only the eye's
  // translation remains.
  const double eye[3] = {0.0, 0.0, 1.0};
  const GLdouble m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -eye[0], -eye[1], -eye[2], 1};
  glMultMatrixd(m);
}

} // namespace

void SetupCamera(double left, double right, double bottom, double top) {
  glRenderMode(GL_RENDER);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  MultiplyLookAt();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, 0.0, 2.0);
  glMatrixMode(GL_MODELVIEW);
}

void SetupCamera(const TViewState& v) {
  SetupCamera(v.ViewLeft, v.ViewRight, v.ViewBottom, v.ViewTop);
}

unsigned ReadGlError() {
  return glGetError();
}

std::string GlErrorText(unsigned code) {
  switch (code) {
  case GL_NO_ERROR:
    return "no error";
  case GL_INVALID_ENUM:
    return "invalid enumerant";
  case GL_INVALID_VALUE:
    return "invalid value";
  case GL_INVALID_OPERATION:
    return "invalid operation";
  case GL_STACK_OVERFLOW:
    return "stack overflow";
  case GL_STACK_UNDERFLOW:
    return "stack underflow";
  case GL_OUT_OF_MEMORY:
    return "out of memory";
  default:
    return "unknown error";
  }
}

} // namespace orvane::scene
