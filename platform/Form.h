#pragma once
// A top-level window with a menu bar and a client area, and the handlers a
// form overrides. Left and Top are the outer position on the screen; Width
// and Height the window's size with its menu bar; the client area is what
// lies below the menu bar. The window is never destroyed before the
// application ends: closing hides it.

#include "platform/Container.h"
#include "platform/Types.h"

#include <memory>
#include <string>

class QMainWindow;
class QWidget;

namespace orvane::platform {

class TApplication;
class TMainMenu;
class TFormWindow;

// The part of the screen that windows may take: the whole screen less the
// panels of the desktop.
struct TScreenArea {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};
TScreenArea AvailableScreenArea();

class TForm : public TContainer {
public:
  explicit TForm(const std::string& name);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  const std::string& Name() const { return name_; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width);

  void SetBorderIcons(TBorderIcons icons);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  // bsSingle: the user cannot resize the window.
  void SetBorderStyle(TBorderStyle style);
  void SetStayOnTop(bool stayOnTop);
  bool StayOnTop() const { return stayOnTop_; }
  // 0 leaves that side free.
  void SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight);

  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // A close request, as from the window's close box: FormClose decides.
  void Close();
  // Shows the window above the others and gives it the keyboard.
  void BringToFront();
  // The outer size including the window manager's frame, once it has one;
  // the window's own size before.
  int FrameWidth() const;
  int FrameHeight() const;
  // The width at which a window manager's title bar shows the whole caption
  // beside its icon and buttons, reckoned from the desktop's font.
  int TitleFittingWidth() const;

  TMainMenu& Menu();
  bool HasMenu() const { return menu_ != nullptr; }

  // The toolkit's window, for tests and the platform's own parts.
  QMainWindow* Window() const;
  QWidget* ClientWidget() const;
  QWidget* ContainerWidget() const override { return ClientWidget(); }

protected:
  // Settings of the form as created: visible once FormCreate has run.
  void SetVisibleAtStart(bool visible) { visibleAtStart_ = visible; }

  virtual void FormCreate() {}
  virtual void FormDestroy() {}
  // `action` starts as caHide; set it to caNone to keep the window open.
  virtual void FormClose(TCloseAction& action) { (void)action; }
  virtual void FormPaint() {}
  virtual void FormResize() {}
  virtual void FormMouseDown(TMouseButton button, int x, int y) { (void)button, (void)x, (void)y; }
  virtual void FormMouseUp(TMouseButton button, int x, int y) { (void)button, (void)x, (void)y; }
  // The user has finished moving or resizing the window.
  virtual void FormExitSizeMove() {}

private:
  friend class TApplication;
  friend class TFormWindow;
  friend class TClientArea;

  void DoCreate(bool isMainForm);
  void DoDestroy();
  // Returns whether the close goes ahead.
  bool DoClose();
  void ApplyWindowFlags();
  void ApplyConstraints();
  void NoteGeometryChange();
  void DispatchPaint();
  void DispatchResize();
  void DispatchMouse(bool press, TMouseButton button, int x, int y);
  void DispatchExitSizeMove();

  std::string name_;
  std::unique_ptr<TFormWindow> window_;
  std::unique_ptr<TMainMenu> menu_;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  bool stayOnTop_ = false;
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
  bool visibleAtStart_ = false;
  bool isMainForm_ = false;
  bool settingBounds_ = false;
};

} // namespace orvane::platform
