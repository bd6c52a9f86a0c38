#pragma once
// The plain controls that forms hold: labels, one-line edit boxes, buttons,
// a read-only multi-line text box and page controls with tab pages. Each is
// placed at a position and size in its container, in pixels.

#include "platform/Container.h"
#include "platform/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace orvane::platform {

// The narrowest a button may be with its whole text in sight: the text, the
// style's margins and its frame.
int FittingButtonWidth(const QPushButton& button);

class TControl {
public:
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  void SetBounds(int left, int top, int width, int height);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  // Keeps the distances to the anchored sides of the container.
  void SetAnchors(TAnchors anchors);
  QWidget* Widget() const { return widget_; }

protected:
  TControl(const std::string& name, QWidget* widget);

private:
  std::string name_;
  QWidget* widget_; // owned by its container
};

class TLabel : public TControl {
public:
  TLabel(TContainer& parent, const std::string& name, const std::string& caption);
  // The whole caption, also while the label shows it shortened.
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // From now on the label keeps the width it is given: a caption too long
  // for it ends in an ellipsis, and its whole text is the label's tooltip.
  void ElideToWidth();

private:
  void ShowCaption();

  QLabel* label_;
  std::string caption_;
  bool elided_ = false;
};

class TEdit : public TControl {
public:
  TEdit(TContainer& parent, const std::string& name);
  std::string Text() const;
  void SetText(const std::string& text);

private:
  QLineEdit* edit_;
};

class TButton : public TControl {
public:
  TButton(TContainer& parent, const std::string& name, const std::string& caption);
  std::string Caption() const;
  std::function<void()> OnClick;
  // Runs OnClick through the handler boundary, as a press of the button does.
  void Click();

private:
  QPushButton* button_;
};

// Read-only, with both scroll bars; lines do not wrap.
class TMemo : public TControl {
public:
  TMemo(TContainer& parent, const std::string& name);
  void Clear();
  void AddLine(const std::string& line);
  std::vector<std::string> Lines() const;

private:
  QPlainTextEdit* memo_;
};

class TPageControl;

class TTabSheet : public TContainer {
public:
  TTabSheet(TPageControl& owner, const std::string& name, QWidget* page);
  const std::string& Name() const { return name_; }
  QWidget* ContainerWidget() const override { return page_; }

private:
  std::string name_;
  QWidget* page_;
};

class TPageControl : public TControl {
public:
  TPageControl(TContainer& parent, const std::string& name);
  ~TPageControl() override;
  TTabSheet& AddPage(const std::string& name, const std::string& caption);
  std::size_t PageCount() const { return pages_.size(); }
  TTabSheet& Page(std::size_t index) const { return *pages_.at(index); }
  std::string PageCaption(std::size_t index) const;
  TTabSheet& ActivePage() const;
  void SetActivePage(const TTabSheet& page);

private:
  QTabWidget* tabs_;
  std::vector<std::unique_ptr<TTabSheet>> pages_;
};

} // namespace orvane::platform
