/*
 * Draws a scene into memory through OSMesa and encodes it as PNG. A scoped context owns the pixel
 * buffer that the renderer draws into. DrawScenePng creates that context, sets up the viewer's GL
 * state and camera, replays the scene, then reads the pixels back as top-down RGB for the encoder.
 * The context is made first and lives until the PNG is encoded, because every GL call needs it
 * current.
 */
#include "OffscreenPicture.h"

#include "scene/GlRenderer.h"
#include "scene/PngImage.h"

#include <GL/osmesa.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace orvane::batch {

namespace {

using namespace orvane::scene;

// One offscreen RGBA context with 32 depth bits (24 where 32 is refused),
// released on every way out.
class TOffscreenContext {
public:
  TOffscreenContext(std::int32_t width, std::int32_t height, const std::string& command)
      : width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 32, 0, 0, nullptr);
    if (!context_)
      context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!context_ || !OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width, height))
      throw std::runtime_error(command + ": no offscreen OpenGL context");
  }
  ~TOffscreenContext() {
    if (context_)
      OSMesaDestroyContext(context_);
  }
  TOffscreenContext(const TOffscreenContext&) = delete;
  TOffscreenContext& operator=(const TOffscreenContext&) = delete;

  // RGB rows from the top; the context keeps them from the bottom.
  std::vector<std::uint8_t> Rgb() const {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    // Walks the stored rows from last to first: with height 480, stored row 479 becomes the first
    // PNG row.
    for (std::int32_t row = height_ - 1; row >= 0; --row)
      for (std::int32_t x = 0; x < width_; ++x) {
        // Byte index of the pixel's red channel. The alpha byte at offset 3 is dropped.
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

std::string DrawScenePng(const TScene& scene, const TViewState& view, std::int32_t width,
                         std::int32_t height, const std::string& command, bool labelHalo) {
  TOffscreenContext offscreen(width, height, command);
  glViewport(0, 0, width, height);
  // The glyph lists are built after the context is made current, since GL display lists belong to
  // the current context.
  BuildLabelGlyphLists();
  SetViewerGlState();
  SetupCamera(view);
  TGlRenderer gl(1, labelHalo);
  ReplayScene(scene, gl);
  // glFinish waits until drawing completes, so the pixel buffer holds the whole picture before
  // errors are checked and the pixels are read.
  glFinish();
  if (const unsigned code = ReadGlError(); code != 0)
    throw std::runtime_error(command + ": OpenGL error: " + GlErrorText(code));
  return EncodePng(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                   offscreen.Rgb());
}

void WritePicture(const std::string& path, const std::string& png, const std::string& command) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  file.close();
  // Checked after close, so a failure while flushing the last bytes is reported too.
  if (!file)
    throw std::runtime_error(command + ": cannot write " + path);
}

} // namespace orvane::batch
