/*
 * Wraps Qt widgets as the controls forms hold. Each control's constructor makes its widget through
 * Make as a child of the container's widget, and TControl then shows it. A label that elides keeps
 * its whole caption on the widget as a property, so a resize filter can shorten it again. A
 * button's press goes through Click and so through RunHandler. A page control owns its tab sheets,
 * and each sheet sits on a TLayoutArea, so controls placed on a page can be anchored.
 */
#include "platform/Controls.h"

#include "platform/Application.h"
#include "platform/LayoutArea.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <stdexcept>

namespace orvane::platform {

namespace {

// The widget gets the container's widget as its Qt parent, so Qt deletes it with that widget; its
// object name is the control's name.
template <class T> T* Make(TContainer& parent, const std::string& name) {
  auto* widget = new T(parent.ContainerWidget());
  widget->setObjectName(QString::fromStdString(name));
  return widget;
}

} // namespace

// The text's advance plus the margin and the frame on both sides; for example, text 40, margin 6
// and frame 2 give 40 + 12 + 4 = 56.
int FittingButtonWidth(const QPushButton& button) {
  const QStyle* style = button.style();
  return button.fontMetrics().horizontalAdvance(button.text()) +
         2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

TControl::TControl(const std::string& name, QWidget* widget) : name_(name), widget_(widget) {
  widget_->show();
}

// With a fitting width of 56, a requested width of 30 becomes 56, while 80 stays 80; no other kind
// of widget is widened.
void TControl::SetBounds(int left, int top, int width, int height) {
  // A button is never narrower than its text: the font of the desktop
  // decides that width, not the form.
  if (auto* button = qobject_cast<QPushButton*>(widget_))
    width = std::max(width, FittingButtonWidth(*button));
  widget_->setGeometry(left, top, width, height);
}

bool TControl::Enabled() const {
  return widget_->isEnabled();
}
void TControl::SetEnabled(bool enabled) {
  widget_->setEnabled(enabled);
}
bool TControl::Visible() const {
  return !widget_->isHidden();
}
void TControl::SetVisible(bool visible) {
  widget_->setVisible(visible);
}

// Anchors take effect only when the parent widget is a TLayoutArea; on any other parent the call
// does nothing.
void TControl::SetAnchors(TAnchors anchors) {
  if (auto* area = dynamic_cast<TLayoutArea*>(widget_->parentWidget()))
    area->Anchor(widget_, anchors);
}

namespace {

// The label's whole caption, kept on the widget so that a resize can
// shorten it again after the TLabel itself is gone.
constexpr const char* kWholeCaption = "orvaneWholeCaption";

// The whole text comes from the property and not from the TLabel, so this still works on a resize
// after the TLabel is gone; the tooltip is cleared whenever the whole text fits.
void ShowElided(QLabel& label) {
  const QString whole = label.property(kWholeCaption).toString();
  const QString shown =
      label.fontMetrics().elidedText(whole, Qt::ElideRight, label.contentsRect().width());
  label.setText(shown);
  label.setToolTip(shown == whole ? QString() : whole);
}

// Parented to the label, so it is deleted with it; events are only observed and passed on
// unchanged.
class TElideOnResize : public QObject {
public:
  explicit TElideOnResize(QLabel* label) : QObject(label), label_(label) {
    label->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize)
      ShowElided(*label_);
    return QObject::eventFilter(watched, event);
  }

private:
  QLabel* label_;
};

} // namespace

TLabel::TLabel(TContainer& parent, const std::string& name, const std::string& caption)
    : TControl(name, Make<QLabel>(parent, name)) {
  label_ = static_cast<QLabel*>(Widget());
  SetCaption(caption);
}

std::string TLabel::Caption() const {
  return caption_;
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  ShowCaption();
}

void TLabel::ElideToWidth() {
  elided_ = true;
  new TElideOnResize(label_);
  ShowCaption();
}

// The property is set before ShowElided because that function reads the text from it; without
// elision the label instead grows or shrinks to fit its text.
void TLabel::ShowCaption() {
  const QString whole = QString::fromStdString(caption_);
  if (elided_) {
    label_->setProperty(kWholeCaption, whole);
    ShowElided(*label_);
    return;
  }
  label_->setText(whole);
  label_->adjustSize();
}

TEdit::TEdit(TContainer& parent, const std::string& name)
    : TControl(name, Make<QLineEdit>(parent, name)) {
  edit_ = static_cast<QLineEdit*>(Widget());
}

std::string TEdit::Text() const {
  return edit_->text().toStdString();
}
void TEdit::SetText(const std::string& text) {
  edit_->setText(QString::fromStdString(text));
}

TButton::TButton(TContainer& parent, const std::string& name, const std::string& caption)
    : TControl(name, Make<QPushButton>(parent, name)) {
  button_ = static_cast<QPushButton*>(Widget());
  button_->setText(QString::fromStdString(caption));
  // The press goes through Click, so a real press and a call to Click both run OnClick through the
  // handler boundary.
  QObject::connect(button_, &QPushButton::clicked, [this] { Click(); });
}

std::string TButton::Caption() const {
  return button_->text().toStdString();
}

void TButton::Click() {
  if (OnClick)
    RunHandler(OnClick);
}

TMemo::TMemo(TContainer& parent, const std::string& name)
    : TControl(name, Make<QPlainTextEdit>(parent, name)) {
  memo_ = static_cast<QPlainTextEdit*>(Widget());
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMemo::Clear() {
  memo_->clear();
}
void TMemo::AddLine(const std::string& line) {
  memo_->appendPlainText(QString::fromStdString(line));
}

// An empty document gives no lines rather than one empty line, which is what splitting an empty
// text would produce.
std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  if (memo_->document()->isEmpty())
    return lines;
  for (const QString& line : memo_->toPlainText().split(QLatin1Char('\n')))
    lines.push_back(line.toStdString());
  return lines;
}

TTabSheet::TTabSheet(TPageControl& owner, const std::string& name, QWidget* page)
    : name_(name), page_(page) {
  (void)owner;
}

TPageControl::TPageControl(TContainer& parent, const std::string& name)
    : TControl(name, Make<QTabWidget>(parent, name)) {
  tabs_ = static_cast<QTabWidget*>(Widget());
}

TPageControl::~TPageControl() = default;

TTabSheet& TPageControl::AddPage(const std::string& name, const std::string& caption) {
  // The page is a TLayoutArea so that anchors set on its controls work; addTab makes the tab
  // widget its Qt parent.
  auto* page = new TLayoutArea();
  page->setObjectName(QString::fromStdString(name));
  tabs_->addTab(page, QString::fromStdString(caption));
  pages_.push_back(std::make_unique<TTabSheet>(*this, name, page));
  return *pages_.back();
}

std::string TPageControl::PageCaption(std::size_t index) const {
  // Checked against pages_, so an index past the last page throws std::out_of_range, which the
  // handler boundary shows as a range check error.
  if (index >= pages_.size())
    throw std::out_of_range("page index");
  return tabs_->tabText(static_cast<int>(index)).toStdString();
}

TTabSheet& TPageControl::ActivePage() const {
  // With no pages currentIndex is -1, which casts to a huge index, so at throws std::out_of_range.
  return *pages_.at(static_cast<std::size_t>(tabs_->currentIndex()));
}

void TPageControl::SetActivePage(const TTabSheet& page) {
  tabs_->setCurrentWidget(page.ContainerWidget());
}

} // namespace orvane::platform
