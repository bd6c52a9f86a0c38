#pragma once
// Menu bars and their items. An item shows a check mark only when its
// Checked property says so: choosing an item never changes its check mark
// by itself, the handler does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace orvane::platform {

class TForm;

class TMenuItem {
public:
  enum class TKind { Item, Submenu, Separator };

  TMenuItem(TKind kind, const std::string& name, const std::string& caption, QAction* action,
            QMenu* menu, TMenuItem* parent, TForm& form);
  ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Name() const { return name_; }
  TKind Kind() const { return kind_; }
  // The caption without its access key mark: "&File" reads "File".
  std::string Caption() const;
  // An '&' before a letter makes it the access key (Alt+letter on the bar).
  void SetCaption(const std::string& caption);
  // Keys in the toolkit's portable form, such as "Ctrl+Shift+S".
  void SetShortCut(const std::string& keys);
  // A further key for the same item, as Redo answers to Ctrl+Y and
  // Ctrl+Shift+Z alike.
  void AddShortCut(const std::string& keys);
  // The item's keys work in every window of the program, not only in its
  // own: Undo is pressed where the change was made.
  void SetShortCutsInEveryWindow();
  // The first key.
  std::string ShortCut() const;
  std::vector<std::string> ShortCuts() const;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);

  // Items of a submenu (or of a menu of the bar).
  TMenuItem& AddItem(const std::string& name, const std::string& caption,
                     std::function<void()> onClick = {});
  TMenuItem& AddSubmenu(const std::string& name, const std::string& caption);
  TMenuItem& AddSeparator(const std::string& name);
  std::size_t Count() const { return items_.size(); }
  TMenuItem& Item(std::size_t index) const { return *items_.at(index); }
  // This item or one below it by name; nullptr when there is none.
  TMenuItem* Find(const std::string& name);
  TMenuItem* Parent() const { return parent_; }

  std::function<void()> OnClick;

  // Runs OnClick through the handler boundary, as a choice of the item does.
  void Click();
  // Whether the user can reach the item now: its form and it and every menu
  // above it enabled.
  bool Reachable() const;
  // The user's choice: Click when Reachable; returns whether it ran.
  bool ClickAsUser();

  QAction* Action() const { return action_; }

private:
  friend class TMainMenu;
  QMenu& SubmenuWidget();
  void ApplyChecked();

  TKind kind_;
  std::string name_;
  QAction* action_;
  QMenu* menu_;
  TMenuItem* parent_;
  TForm& form_;
  bool checked_ = false;
  // Our own record: the toolkit turns a menu's action on again whenever the
  // window it sits in is enabled.
  bool enabled_ = true;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu {
public:
  TMainMenu(QMenuBar& bar, TForm& form);
  ~TMainMenu();
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;

  TMenuItem& AddMenu(const std::string& name, const std::string& caption);
  std::size_t Count() const { return menus_.size(); }
  TMenuItem& Menu(std::size_t index) const { return *menus_.at(index); }
  // Any item of the bar by name; nullptr when there is none.
  TMenuItem* Find(const std::string& name) const;

private:
  QMenuBar& bar_;
  TForm& form_;
  std::vector<std::unique_ptr<TMenuItem>> menus_;
};

} // namespace orvane::platform
