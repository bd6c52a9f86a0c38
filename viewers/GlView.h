#pragma once
// The OpenGL drawing surface of a viewer: a compatibility-profile
// QOpenGLWidget laid over the form's client area. The form keeps its own
// handlers: mouse presses and releases pass through to the client area, and
// painting replays whatever the form last drew.

#include <QOpenGLWidget>

#include <functional>

namespace orvane::platform {
class TForm;
}

namespace orvane::viewers {

// The client width that a viewer's shape rule asks for, but no wider than
// the screen's available width: a model of extreme proportions would
// otherwise make a window millions of pixels wide, which no one can see and
// OpenGL refuses to draw into.
int ScreenBoundClientWidth(const platform::TForm& form, int width);

class TGlView : public QOpenGLWidget {
public:
  explicit TGlView(QWidget* clientArea);

  // Called with the context current, after the glyph lists and the GL state
  // have been set up, to draw one frame.
  std::function<void()> OnDraw;
  // Called once per new context, after the glyph lists exist.
  std::function<void()> OnContextReady;

  // Makes the context current for drawing outside a paint (a redraw with its
  // error checks, a pick); false while the widget has no context yet.
  bool Begin();
  void End();

  // The whole factor the label glyphs are drawn at on this screen.
  int LabelScale() const;
  // The client area in device pixels.
  double DeviceWidth() const { return width() * devicePixelRatioF(); }
  double DeviceHeight() const { return height() * devicePixelRatioF(); }

protected:
  void initializeGL() override;
  void paintGL() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The scale the glyph lists of the current context were built at.
  int builtScale_ = 0;
};

} // namespace orvane::viewers
