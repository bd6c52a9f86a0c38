/*
 * Limits each viewer frame to the system-menu and minimise boxes and installs a filter that
 * returns any maximised or full-screen window to its normal size. It also tells whether the window
 * is held in either state and binds the zoom items to their keys.
 */
#include "viewers/ViewerFrame.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace orvane::viewers {

namespace {

constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowFullScreen;

class TNormalSizeKeeper : public QObject {
public:
  explicit TNormalSizeKeeper(QMainWindow* window) : QObject(window) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* window = static_cast<QWidget*>(watched);
      if (window->windowState() & kNotNormal) {
        // Not from inside the state change: the window system is still
        // delivering it.
        QPointer<QWidget> guard(window);
        // The guard skips the posted call if the window is gone by then; clearing only these two
        // bits leaves other state bits, such as minimised, as they are.
        QTimer::singleShot(0, window, [guard] {
          if (guard)
            guard->setWindowState(guard->windowState() & ~kNotNormal);
        });
      }
    }
    // The event is not consumed, so the window still handles the state change.
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

void UseViewerFrame(platform::TForm& form) {
  form.SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
  QMainWindow* window = form.Window();
  // The filter is parented to the window and is deleted with it; a second call installs a second
  // filter.
  window->installEventFilter(new TNormalSizeKeeper(window));
}

bool HeldMaximised(const platform::TForm& form) {
  return (form.Window()->windowState() & kNotNormal) != 0;
}

void SetZoomShortcuts(platform::TMenuItem& zoomIn, platform::TMenuItem& zoomOut,
                      platform::TMenuItem& unZoom) {
  zoomIn.Action()->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
  zoomOut.Action()->setShortcuts({QKeySequence(Qt::Key_Minus)});
  unZoom.Action()->setShortcuts({QKeySequence(Qt::Key_0)});
}

} // namespace orvane::viewers
