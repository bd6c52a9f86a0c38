#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/LayoutArea.h"
#include "platform/Menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

namespace orvane::platform {

namespace {

// The quiet time after the last move or resize event that ends a move or
// resize by the user.
constexpr int kSizeMoveQuietMs = 300;

TMouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
  case Qt::RightButton:
    return TMouseButton::mbRight;
  case Qt::MiddleButton:
    return TMouseButton::mbMiddle;
  default:
    return TMouseButton::mbLeft;
  }
}

} // namespace

// The client area: paint and mouse events go to the form's handlers.
class TClientArea : public TLayoutArea {
public:
  explicit TClientArea(TForm& form) : form_(form) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    TLayoutArea::paintEvent(event);
    form_.DispatchPaint();
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    form_.DispatchMouse(true, ButtonOf(event->button()), p.x(), p.y());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    form_.DispatchMouse(false, ButtonOf(event->button()), p.x(), p.y());
  }

private:
  TForm& form_;
};

class TFormWindow : public QMainWindow {
public:
  explicit TFormWindow(TForm& form) : form_(form) {
    client_ = new TClientArea(form);
    setCentralWidget(client_);
    sizeMoveTimer_.setSingleShot(true);
    sizeMoveTimer_.setInterval(kSizeMoveQuietMs);
    QObject::connect(&sizeMoveTimer_, &QTimer::timeout, [this] { form_.DispatchExitSizeMove(); });
  }

  TClientArea* Client() const { return client_; }
  void Request(QPoint pos, QSize size) {
    requestedPos_ = pos;
    requestedSize_ = size;
  }

protected:
  void closeEvent(QCloseEvent* event) override {
    if (form_.DoClose())
      event->accept();
    else
      event->ignore();
  }
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    NoteChange();
    form_.DispatchResize();
  }
  void moveEvent(QMoveEvent* event) override {
    QMainWindow::moveEvent(event);
    NoteChange();
  }

private:
  // Only a change that the program did not ask for is the user's: a move or
  // resize of our own must not look like the end of one by the user.
  void NoteChange() {
    if (!isVisible() || form_.settingBounds_)
      return;
    if (pos() == requestedPos_ && size() == requestedSize_)
      return;
    sizeMoveTimer_.start();
  }

  TForm& form_;
  TClientArea* client_ = nullptr;
  QTimer sizeMoveTimer_;
  QPoint requestedPos_;
  QSize requestedSize_;
};

TForm::TForm(const std::string& name) : name_(name), window_(std::make_unique<TFormWindow>(*this)) {
  window_->setObjectName(QString::fromStdString(name));
  window_->setAttribute(Qt::WA_QuitOnClose, false);
  ApplyWindowFlags();
}

TForm::~TForm() {
  // Menus hold pointers into the window's widgets: let them go first.
  menu_.reset();
  window_.reset();
}

std::string TForm::Caption() const {
  return window_->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption) {
  window_->setWindowTitle(QString::fromStdString(caption));
}

int TForm::Left() const {
  return window_->pos().x();
}
int TForm::Top() const {
  return window_->pos().y();
}
int TForm::Width() const {
  return window_->width();
}
int TForm::Height() const {
  return window_->height();
}

void TForm::SetBounds(int left, int top, int width, int height) {
  settingBounds_ = true;
  window_->Request(QPoint(left, top), QSize(width, height));
  if (borderStyle_ == TBorderStyle::bsSingle) {
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  window_->move(left, top);
  window_->resize(width, height);
  settingBounds_ = false;
  ApplyConstraints();
}

int TForm::ClientWidth() const {
  if (window_->layout())
    window_->layout()->activate();
  return window_->Client()->width();
}

int TForm::ClientHeight() const {
  if (window_->layout())
    window_->layout()->activate();
  return window_->Client()->height();
}

void TForm::SetClientWidth(int width) {
  // The client area spans the whole width of the window.
  SetWidth(width + Width() - ClientWidth());
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  ApplyWindowFlags();
}

void TForm::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  ApplyConstraints();
}

void TForm::SetStayOnTop(bool stayOnTop) {
  stayOnTop_ = stayOnTop;
  ApplyWindowFlags();
}

void TForm::SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight) {
  minWidth_ = minWidth;
  minHeight_ = minHeight;
  maxWidth_ = maxWidth;
  maxHeight_ = maxHeight;
  ApplyConstraints();
}

void TForm::ApplyWindowFlags() {
  const bool wasVisible = window_->isVisible();
  // Without the hint of a button the window manager is asked for no such box
  // (and no such function); not every one honours that for the close box.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (borderIcons_ & biSystemMenu)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (borderIcons_ & biMinimize)
    flags |= Qt::WindowMinimizeButtonHint;
  if (borderIcons_ & biMaximize)
    flags |= Qt::WindowMaximizeButtonHint;
  if (stayOnTop_)
    flags |= Qt::WindowStaysOnTopHint;
  window_->setWindowFlags(flags);
  // Changing the flags hides a window; it keeps its visibility here.
  if (wasVisible)
    window_->show();
}

void TForm::ApplyConstraints() {
  constexpr int kFree = QWIDGETSIZE_MAX;
  if (borderStyle_ == TBorderStyle::bsSingle) {
    window_->setFixedSize(window_->size());
    return;
  }
  window_->setMinimumSize(minWidth_, minHeight_);
  window_->setMaximumSize(maxWidth_ > 0 ? maxWidth_ : kFree, maxHeight_ > 0 ? maxHeight_ : kFree);
}

bool TForm::Enabled() const {
  return window_->isEnabled();
}
void TForm::SetEnabled(bool enabled) {
  window_->setEnabled(enabled);
}
bool TForm::Visible() const {
  return window_->isVisible();
}
void TForm::SetVisible(bool visible) {
  window_->setVisible(visible);
}
void TForm::Close() {
  window_->close();
}

void TForm::BringToFront() {
  window_->show();
  window_->raise();
  window_->activateWindow();
}

int TForm::FrameWidth() const {
  return window_->frameGeometry().width();
}
int TForm::FrameHeight() const {
  return window_->frameGeometry().height();
}

int TForm::TitleFittingWidth() const {
  // Title fonts are commonly bold and a little larger than the desktop's;
  // the icon and three buttons take about a line height each.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int text = metrics.horizontalAdvance(QString::fromStdString(Caption()));
  return text + text / 8 + 5 * metrics.height() + 2 * metrics.averageCharWidth();
}

TScreenArea AvailableScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return {0, 0, 1024, 768};
  const QRect area = screen->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

TMainMenu& TForm::Menu() {
  if (!menu_) {
    menu_ = std::make_unique<TMainMenu>(*window_->menuBar(), *this);
    window_->menuBar()->show();
  }
  return *menu_;
}

QMainWindow* TForm::Window() const {
  return window_.get();
}
QWidget* TForm::ClientWidget() const {
  return window_->Client();
}

void TForm::DoCreate(bool isMainForm) {
  isMainForm_ = isMainForm;
  RunHandler([this] { FormCreate(); });
  if (visibleAtStart_)
    Show();
}

void TForm::DoDestroy() {
  RunHandler([this] { FormDestroy(); });
}

bool TForm::DoClose() {
  TCloseAction action = TCloseAction::caHide;
  bool completed = false;
  RunHandler([&] {
    FormClose(action);
    completed = true;
  });
  // A handler that failed keeps the window: nothing it meant to do before
  // closing may be lost.
  if (!completed || action == TCloseAction::caNone)
    return false;
  if (action == TCloseAction::caMinimize) {
    window_->showMinimized();
    return false;
  }
  if (isMainForm_ && ApplicationExists())
    Application().Terminate();
  return true;
}

void TForm::DispatchPaint() {
  RunHandler([this] { FormPaint(); });
}

void TForm::DispatchResize() {
  RunHandler([this] { FormResize(); });
}

void TForm::DispatchMouse(bool press, TMouseButton button, int x, int y) {
  RunHandler([&] {
    if (press)
      FormMouseDown(button, x, y);
    else
      FormMouseUp(button, x, y);
  });
}

void TForm::DispatchExitSizeMove() {
  RunHandler([this] { FormExitSizeMove(); });
}

} // namespace orvane::platform
