#pragma once
// The section window: the plot of one result quantity along a line drawn
// in the result viewer, the distance from the line's start across, the
// quantity up, broken where the line leaves the mesh. Its values go to the
// clipboard (Edit > Copy) or to a CSV file (File > Save...) as the
// section's CSV of the quantity shown.

#include "analysis/ResultQuantities.h"
#include "analysis/ResultSection.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "scene/SectionPlot.h"

#include <optional>
#include <string>

class QWidget;

namespace orvane::viewers {

inline constexpr const char* kSectionNotWritten = "The section could not be written: ";

class TSectionViewerForm : public platform::TForm {
public:
  TSectionViewerForm();

  // Shows `section` of `quantity` and brings the window up.
  void ShowSection(TSection section, TResultQuantityId quantity);
  // The window stays, empty: the line no longer crosses the mesh shown.
  void ClearSection();

  bool HasSection() const { return section_.has_value(); }
  // The section shown; only while HasSection.
  const TSection& Section() const { return *section_; }
  TResultQuantityId Quantity() const { return quantity_; }
  // The layout of the plot at the drawing area's present size.
  scene::TSectionPlot Plot() const;
  // What Copy and Save give: the section's CSV of the quantity shown.
  std::string Csv() const;
  // The widget the plot is painted on.
  QWidget& PlotWidget() const { return *plotWidget_; }

  static platform::TFileDialogSpec SaveDialog();

  platform::TMenuItem& FileMenu;
  platform::TMenuItem& SaveMenuItem;
  platform::TMenuItem& EditMenu;
  platform::TMenuItem& CopyMenuItem;

  void SaveMenuItemClick();
  void CopyMenuItemClick();

private:
  void UpdateItems();

  std::optional<TSection> section_;
  TResultQuantityId quantity_ = TResultQuantityId::None;
  QWidget* plotWidget_ = nullptr;
};

} // namespace orvane::viewers
