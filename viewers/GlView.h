#pragma once
// The OpenGL drawing surface of a viewer: a compatibility-profile
// QOpenGLWidget laid over the form's client area. The form keeps its own
// handlers: mouse presses and releases pass through to the client area, and
// painting replays whatever the form last drew.

#include <QOpenGLWidget>

#include <functional>
#include <string>

namespace orvane::platform {
class TForm;
}

namespace orvane::viewers {

// The client width that a viewer's shape rule asks for, but no wider than
// the screen's available width: a model of extreme proportions would
// otherwise make a window millions of pixels wide, which no one can see and
// OpenGL refuses to draw into.
int ScreenBoundClientWidth(const platform::TForm& form, int width);

// Where a viewer looks for a pending OpenGL error while it draws outside a
// paint, and the box that shows one: the text given, immediately followed by
// GLU's description. An empty text makes no check there; drawing goes on
// after a box in every case.
enum class TGlErrorBox { Information, Message };
struct TGlErrorChecks {
  TGlErrorBox Box = TGlErrorBox::Information;
  // An error left by earlier work on the context, before the redraw does anything.
  std::string BeforeDrawing;
  std::string AfterListBase;
  std::string AfterGlState;
  // After the viewport, the last of the set-up.
  std::string AfterSetUp;
  std::string AfterDrawing;
};

class TGlView : public QOpenGLWidget {
public:
  TGlView(QWidget* clientArea, TGlErrorChecks checks);

  // Called with the context current, after the glyph lists and the GL state
  // have been set up, to draw one frame.
  std::function<void()> OnDraw;
  // Called once per new context, after the glyph lists exist.
  std::function<void()> OnContextReady;

  // One full redraw outside a paint, with the error checks: the context made
  // current, the state that drawing changes set again (the glyph lists were
  // built when Qt made the context), the viewport over the whole client area,
  // OnDraw, and a paint asked for. False while the widget has no context yet:
  // its first paint draws.
  bool Redraw();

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
  void CheckGlError(const std::string& text) const;

  TGlErrorChecks checks_;
  // The scale the glyph lists of the current context were built at.
  int builtScale_ = 0;
};

} // namespace orvane::viewers
