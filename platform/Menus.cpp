/*
 * Builds the form's menus as a tree of TMenuItem objects over QActions and QMenus. TMainMenu owns
 * the top menus on the bar, and each submenu owns its children in items_; children point back up
 * through parent_. A triggered action first restores the stored check state, then runs OnClick
 * through RunHandler, but only if the item is reachable. Find searches the tree by name, depth
 * first.
 */
#include "platform/Menus.h"

#include "platform/Application.h"
#include "platform/Form.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace orvane::platform {

// The caption itself reaches the widget through the caller's addAction or addMenu; only the names
// are set here.
TMenuItem::TMenuItem(TKind kind, const std::string& name, const std::string& caption,
                     QAction* action, QMenu* menu, TMenuItem* parent, TForm& form)
    : kind_(kind), name_(name), action_(action), menu_(menu), parent_(parent), form_(form) {
  action_->setObjectName(QString::fromStdString(name));
  if (menu_)
    menu_->setObjectName(QString::fromStdString(name));
  (void)caption;
  // Only plain items react to a trigger; submenus and separators have no click.
  if (kind_ == TKind::Item) {
    QObject::connect(action_, &QAction::triggered, [this] {
      // The toolkit flips a checkable action before it tells us; the check
      // mark is the handler's business.
      ApplyChecked();
      // A shortcut reaches the action also while a menu above it is
      // disabled; the user may only choose what the menus let him reach.
      if (Reachable())
        Click();
    });
  }
}

TMenuItem::~TMenuItem() = default;

// For example, "Save &As" reads "Save As", and "A&&B" reads "A&B"; a trailing single '&' is
// dropped.
std::string TMenuItem::Caption() const {
  // The caption as read, without the marks of the access key.
  const std::string text = action_->text().toStdString();
  std::string caption;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&')
        caption += text[++i];
      continue;
    }
    caption += text[i];
  }
  return caption;
}

void TMenuItem::SetShortCut(const std::string& keys) {
  action_->setShortcut(QKeySequence(QString::fromStdString(keys)));
}

// Adds to the existing keys, whereas SetShortCut replaces them all with one.
void TMenuItem::AddShortCut(const std::string& keys) {
  QList<QKeySequence> keyList = action_->shortcuts();
  keyList.append(QKeySequence(QString::fromStdString(keys)));
  action_->setShortcuts(keyList);
}

void TMenuItem::SetShortCutsInEveryWindow() {
  // The keys then work while any window of the application is active, not only this form.
  action_->setShortcutContext(Qt::ApplicationShortcut);
}

std::vector<std::string> TMenuItem::ShortCuts() const {
  std::vector<std::string> texts;
  for (const QKeySequence& keys : action_->shortcuts())
    texts.push_back(keys.toString().toStdString());
  return texts;
}

std::string TMenuItem::ShortCut() const {
  return action_->shortcut().toString().toStdString();
}

void TMenuItem::SetCaption(const std::string& caption) {
  action_->setText(QString::fromStdString(caption));
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  ApplyChecked();
}

// Re-applying checked_ undoes the toolkit's flip, so the mark changes only when a handler calls
// SetChecked.
void TMenuItem::ApplyChecked() {
  // Only a checked item is checkable, so an unchecked one shows no empty box.
  action_->setCheckable(checked_);
  action_->setChecked(checked_);
}

// The stored flag, not the action's state, which a disabled menu above it can also turn off.
bool TMenuItem::Enabled() const {
  return enabled_;
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // A disabled menu widget stays disabled when its window is enabled again,
  // and keeps its action disabled with it.
  if (menu_)
    menu_->setEnabled(enabled);
  action_->setEnabled(enabled);
}
bool TMenuItem::Visible() const {
  return action_->isVisible();
}
void TMenuItem::SetVisible(bool visible) {
  action_->setVisible(visible);
}

QMenu& TMenuItem::SubmenuWidget() {
  // Plain items and separators hold no children, so adding to one throws std::logic_error.
  if (kind_ != TKind::Submenu || !menu_)
    throw std::logic_error("menu item " + name_ + " holds no items");
  return *menu_;
}

TMenuItem& TMenuItem::AddItem(const std::string& name, const std::string& caption,
                              std::function<void()> onClick) {
  QAction* action = SubmenuWidget().addAction(QString::fromStdString(caption));
  // The new child keeps this item as its parent for Reachable; this item owns it.
  items_.push_back(
      std::make_unique<TMenuItem>(TKind::Item, name, caption, action, nullptr, this, form_));
  items_.back()->OnClick = std::move(onClick);
  return *items_.back();
}

TMenuItem& TMenuItem::AddSubmenu(const std::string& name, const std::string& caption) {
  QMenu* menu = SubmenuWidget().addMenu(QString::fromStdString(caption));
  items_.push_back(std::make_unique<TMenuItem>(TKind::Submenu, name, caption, menu->menuAction(),
                                               menu, this, form_));
  return *items_.back();
}

TMenuItem& TMenuItem::AddSeparator(const std::string& name) {
  QAction* action = SubmenuWidget().addSeparator();
  items_.push_back(
      std::make_unique<TMenuItem>(TKind::Separator, name, "-", action, nullptr, this, form_));
  return *items_.back();
}

// Preorder, so with duplicate names the first item in tree order is found.
TMenuItem* TMenuItem::Find(const std::string& name) {
  if (name_ == name)
    return this;
  for (const auto& item : items_) {
    if (TMenuItem* found = item->Find(name))
      return found;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (OnClick)
    RunHandler(OnClick);
}

// Walks from this item up through each parent to the top menu, whose parent is null; the form must
// also be enabled and visible.
bool TMenuItem::Reachable() const {
  if (!form_.Enabled() || !form_.Visible())
    return false;
  for (const TMenuItem* item = this; item; item = item->parent_) {
    if (!item->Enabled() || !item->Visible())
      return false;
  }
  return true;
}

// Triggering goes through the connected lambda, which applies the check state and tests
// reachability again before Click.
bool TMenuItem::ClickAsUser() {
  if (kind_ != TKind::Item || !Reachable())
    return false;
  action_->trigger();
  return true;
}

TMainMenu::TMainMenu(QMenuBar& bar, TForm& form) : bar_(bar), form_(form) {}

TMainMenu::~TMainMenu() = default;

TMenuItem& TMainMenu::AddMenu(const std::string& name, const std::string& caption) {
  QMenu* menu = bar_.addMenu(QString::fromStdString(caption));
  // A top menu has no parent item, so Reachable stops there.
  menus_.push_back(std::make_unique<TMenuItem>(TMenuItem::TKind::Submenu, name, caption,
                                               menu->menuAction(), menu, nullptr, form_));
  return *menus_.back();
}

// Searches the top menus in the order they were added; the first match wins.
TMenuItem* TMainMenu::Find(const std::string& name) const {
  for (const auto& menu : menus_) {
    if (TMenuItem* found = menu->Find(name))
      return found;
  }
  return nullptr;
}

} // namespace orvane::platform
