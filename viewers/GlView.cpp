/*
 * Provides the OpenGL widget that each viewer lays over its form's client area, and a helper that
 * caps a client width at the screen's. The widget asks for a compatibility-profile,
 * single-buffered format with a depth buffer. It lets mouse events through to the form and follows
 * the client area's size through an event filter. When Qt makes a context, the widget builds the
 * label glyph lists at the screen's scale. Paints and explicit redraws then set the viewer state
 * and call the form's OnDraw, with named GL error checks between the steps of a redraw.
 */
#include "viewers/GlView.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "scene/GlRenderer.h"
#include "scene/LabelGlyphs.h"

#include <GL/glu.h>

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QSurfaceFormat>

#include <utility>

namespace orvane::viewers {

using namespace scene;

int ScreenBoundClientWidth(const platform::TForm& form, int width) {
  const QScreen* screen = form.Window()->screen();
  if (!screen)
    return width;
  // The frame's width is the form's width less its client width: a 1920-pixel available area and a
  // 16-pixel frame allow at most 1904, so 5000 becomes 1904; a widest of 0 or less leaves the
  // width as asked.
  const int widest = screen->availableGeometry().width() - (form.Width() - form.ClientWidth());
  return width > widest && widest > 0 ? widest : width;
}

TGlView::TGlView(QWidget* clientArea, TGlErrorChecks checks)
    : QOpenGLWidget(clientArea), checks_(std::move(checks)) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(0);
  format.setSwapBehavior(QSurfaceFormat::SingleBuffer);
  setFormat(format);
  // The form's own press and release handlers see the clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, clientArea->width(), clientArea->height());
  clientArea->installEventFilter(this);
}

bool TGlView::Redraw() {
  if (!isValid())
    return false;
  makeCurrent();
  // Each check follows a step of its own, so the first box names the step
  // that failed: an error flag reads once and is then clear.
  CheckGlError(checks_.BeforeDrawing);
  glListBase(LabelListBase);
  CheckGlError(checks_.AfterListBase);
  SetViewerGlState();
  CheckGlError(checks_.AfterGlState);
  glViewport(0, 0, static_cast<GLsizei>(DeviceWidth()), static_cast<GLsizei>(DeviceHeight()));
  CheckGlError(checks_.AfterSetUp);
  if (OnDraw)
    OnDraw();
  CheckGlError(checks_.AfterDrawing);
  doneCurrent();
  update();
  return true;
}

void TGlView::CheckGlError(const std::string& text) const {
  // An empty text does not even read the flag, so a pending error stays for the next named check
  // to report.
  if (text.empty())
    return;
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR)
    return;
  const auto* description = reinterpret_cast<const char*>(gluErrorString(code));
  const std::string shown = text + (description ? description : "");
  if (checks_.Box == TGlErrorBox::Message)
    platform::Application().Dialogs().ShowMessage(shown);
  else
    platform::Application().Dialogs().ShowInformation(shown);
}

int TGlView::LabelScale() const {
  return builtScale_ > 0 ? builtScale_ : viewers::LabelScale(devicePixelRatioF());
}

void TGlView::initializeGL() {
  // The built scale is kept so that LabelScale keeps matching these lists, even if the screen's
  // ratio later changes.
  builtScale_ = viewers::LabelScale(devicePixelRatioF());
  BuildLabelGlyphLists(builtScale_);
  SetViewerGlState();
  if (OnContextReady)
    OnContextReady();
}

void TGlView::paintGL() {
  SetViewerGlState();
  if (OnDraw)
    OnDraw();
  else
    SetupCamera(0, 1, 0, 1);
}

bool TGlView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    const auto* area = static_cast<QWidget*>(watched);
    setGeometry(0, 0, area->width(), area->height());
  }
  return QOpenGLWidget::eventFilter(watched, event);
}

} // namespace orvane::viewers
