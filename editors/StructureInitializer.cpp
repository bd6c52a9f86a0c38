#include "editors/StructureInitializer.h"

#include "shell/Coordinator.h"

namespace orvane::editors {

namespace {

platform::TMenuItem& BuildEditMenu(platform::TForm& form) {
  platform::TMenuItem& edit = form.Menu().AddMenu("EditMenu", "Edit");
  edit.AddItem("ResetMenuItem", "Reset");
  return edit;
}

} // namespace

TStructureInitializerForm::TStructureInitializerForm()
    : platform::TForm("StructureInitializerForm"), EditMenu(BuildEditMenu(*this)),
      ResetMenuItem(*EditMenu.Find("ResetMenuItem")), ncolLabel(*this, "ncolLabel", "ncol"),
      nrowLabel(*this, "nrowLabel", "nrow"), Edit_ncol(*this, "Edit_ncol"),
      Edit_nrow(*this, "Edit_nrow"), StringGrid_ncol(*this, "StringGrid_ncol", 3, 2),
      StringGrid_nrow(*this, "StringGrid_nrow", 3, 2),
      CancelButton(*this, "CancelButton", "Cancel"), NextButton(*this, "NextButton", "Next"),
      FinishButton(*this, "FinishButton", "Finish") {
  SetCaption("StructureInitializer");
  SetBounds(120, 120, 420, 340);
  SetBorderStyle(platform::TBorderStyle::bsSingle);
  SetBorderIcons(0);
  SetStayOnTop(true);
  SetVisibleAtStart(false);
  ncolLabel.SetBounds(8, 10, 32, 16);
  Edit_ncol.SetBounds(44, 6, 80, 22);
  nrowLabel.SetBounds(212, 10, 32, 16);
  Edit_nrow.SetBounds(248, 6, 80, 22);
  StringGrid_ncol.SetBounds(8, 36, 196, 220);
  StringGrid_nrow.SetBounds(212, 36, 196, 220);
  CancelButton.SetBounds(8, 264, 80, 25);
  NextButton.SetBounds(244, 264, 80, 25);
  FinishButton.SetBounds(328, 264, 80, 25);
  ResetMenuItem.OnClick = [this] { ResetMenuItemClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
}

void TStructureInitializerForm::ResetMenuItemClick() {
  Edit_ncol.SetEnabled(true);
  Edit_nrow.SetEnabled(true);
  Edit_ncol.SetText("");
  Edit_nrow.SetText("");
  for (platform::TStringGrid* grid : {&StringGrid_ncol, &StringGrid_nrow}) {
    gridvet::SetStringGrid(*grid, false, false, false, gridvet::TColor::clGrayText);
    grid->SetRowCount(2);
    grid->SetRowCommaText(1, ",,");
    grid->SetRowCommaText(0, "Index,SubDivision,Length");
  }
  NextButton.SetEnabled(true);
  FinishButton.SetEnabled(false);
}

void TStructureInitializerForm::CancelButtonClick() {
  Hide();
  ResetMenuItemClick();
  shell::Coordinator().SetWindowsEnabled(true);
}

} // namespace orvane::editors
