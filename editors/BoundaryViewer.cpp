#include "editors/BoundaryViewer.h"

#include "coordination/Coordinator.h"
#include "editors/BadCell.h"
#include "editors/GridText.h"
#include "model/BoundaryResolution.h"
#include "model/Model.h"
#include "model/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvane::editors {

namespace {

constexpr const char* kTractionHeader = "Index,StartNode,EndNode,Pressure,Shear";
constexpr const char* kKinematicHeader = "Index,StartNode,EndNode,iu,iv,XDeformation,YDeformation";
constexpr const char* kInvalidInput = "Invalid input for boundaries";

platform::IDialogs& Dialogs() {
  return platform::Application().Dialogs();
}

// An empty list: one blank row that OK ignores.
void ShowEmptyList(platform::TStringGrid& grid, bool editable) {
  gridvet::SetStringGrid(grid, editable, true, false, gridvet::TColor::clWindowText);
  grid.SetRowCount(2);
  for (int col = 0; col < grid.ColCount(); ++col)
    grid.SetCell(col, 1, "");
}

void ShowRows(platform::TStringGrid& grid, std::size_t count) {
  gridvet::SetStringGrid(grid, false, true, true, gridvet::TColor::clWindowText);
  grid.SetRowCount(static_cast<int>(count) + 1);
  for (std::size_t k = 0; k < count; ++k)
    grid.SetCell(0, static_cast<int>(k) + 1, std::to_string(k + 1));
}

void AddRow(platform::TStringGrid& grid, platform::TButton& deleteButton) {
  if (!deleteButton.Enabled()) {
    grid.SetRowCount(2);
    gridvet::SetStringGrid(grid, true, true, true, gridvet::TColor::clWindowText);
    grid.SetCell(0, 1, "1");
  } else {
    const int current = grid.Row();
    grid.SetRowCount(grid.RowCount() + 1);
    for (int row = grid.RowCount() - 1; row > current; --row) {
      grid.SetCell(0, row, std::to_string(row));
      for (int col = 1; col < grid.ColCount(); ++col)
        grid.SetCell(col, row, grid.Cell(col, row - 1));
    }
    for (int col = 1; col < grid.ColCount(); ++col)
      grid.SetCell(col, current, "");
    grid.SetCell(0, current, std::to_string(current));
  }
  deleteButton.SetEnabled(true);
}

void DeleteRow(platform::TStringGrid& grid, platform::TButton& deleteButton) {
  if (grid.RowCount() > 2) {
    for (int row = grid.Row(); row < grid.RowCount() - 1; ++row) {
      grid.SetCell(0, row, std::to_string(row));
      for (int col = 1; col < grid.ColCount(); ++col)
        grid.SetCell(col, row, grid.Cell(col, row + 1));
    }
    grid.SetRowCount(grid.RowCount() - 1);
    return;
  }
  deleteButton.SetEnabled(false);
  ShowEmptyList(grid, false);
}

bool IsCode(const std::string& text) {
  return text == "0" || text == "1";
}

// The first column of the row whose text fails its check; 0 when all pass.
int FirstBadText(const platform::TStringGrid& grid, int row, bool kinematic) {
  for (int col : {1, 2}) {
    if (!gridvet::StrCanToPosI(grid.Cell(col, row)))
      return col;
  }
  const int firstValue = kinematic ? 5 : 3;
  if (kinematic) {
    for (int col : {3, 4}) {
      if (!IsCode(grid.Cell(col, row)))
        return col;
    }
  }
  for (int col : {firstValue, firstValue + 1}) {
    if (!gridvet::StrCanToFloat(grid.Cell(col, row)))
      return col;
  }
  return 0;
}

// The end node column of the row that names no usable end; 0 when both do.
// Two equal ends are charged to the end node.
int FirstBadEnd(const TModel& m, const platform::TStringGrid& grid, int row) {
  for (int col : {1, 2}) {
    const std::int32_t node = IntegerOfText(grid.Cell(col, row));
    if (node < 1 || node > m.MasterNodeCount())
      return col;
  }
  if (grid.Cell(1, row) == grid.Cell(2, row))
    return 2;
  return 0;
}

std::vector<TBoundary> Candidates(const TModel& m, const platform::TStringGrid& grid,
                                  bool holdsEntries) {
  std::vector<TBoundary> entries;
  if (!holdsEntries)
    return entries;
  for (int row = 1; row < grid.RowCount(); ++row) {
    TBoundary entry;
    entry.StartNode = IntegerOfText(grid.Cell(1, row));
    entry.EndNode = IntegerOfText(grid.Cell(2, row));
    ResolveBoundaryEntry(m, entry);
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool Admissible(std::int32_t verdict) {
  return verdict == 1 || verdict == 2;
}

} // namespace

TBoundaryViewerForm::TBoundaryViewerForm(session::TProjectSession& session)
    : TEditorForm(
          session,
          {"BoundaryViewerForm",
           "Boundary Viewer",
           coordination::TToolWindow::BoundaryViewer,
           {"Please finish the current editing", "Structure cannot be modified in Analyzing mode",
            "Message: Editing boundaries", "Please finish editing before closeing"},
           false,
           false,
           520,
           170,
           520,
           340}),
      BVPageControl(*this, "BVPageControl"), TrcPage(BVPageControl.AddPage("TrcPage", "Traction")),
      KinPage(BVPageControl.AddPage("KinPage", "Kinmat")),
      StringGrid_trc(TrcPage, "StringGrid_trc", 5, 2), trcAddButton(TrcPage, "trcAddButton", "Add"),
      trcDeleteButton(TrcPage, "trcDeleteButton", "Delete"),
      StringGrid_kin(KinPage, "StringGrid_kin", 7, 2), kinAddButton(KinPage, "kinAddButton", "Add"),
      kinDeleteButton(KinPage, "kinDeleteButton", "Delete"),
      OKandDismissButton(*this, "OKandDismissButton", "OK and Dismiss"),
      ModifyButton(*this, "ModifyButton", "Modify"), OKButton(*this, "OKButton", "OK"),
      CancelButton(*this, "CancelButton", "Cancel") {
  BVPageControl.SetBounds(4, 4, 504, 250);
  for (platform::TStringGrid* grid : {&StringGrid_trc, &StringGrid_kin})
    grid->SetBounds(4, 4, 490, 180);
  trcAddButton.SetBounds(4, 190, 72, 25);
  trcDeleteButton.SetBounds(82, 190, 72, 25);
  kinAddButton.SetBounds(4, 190, 72, 25);
  kinDeleteButton.SetBounds(82, 190, 72, 25);
  OKandDismissButton.SetBounds(4, 262, 110, 25);
  ModifyButton.SetBounds(120, 262, 72, 25);
  OKButton.SetBounds(198, 262, 72, 25);
  CancelButton.SetBounds(276, 262, 72, 25);
  BVPageControl.SetActivePage(TrcPage);
  BindControls(ModifyButton, {&trcAddButton, &trcDeleteButton, &kinAddButton, &kinDeleteButton,
                              &OKandDismissButton, &OKButton, &CancelButton});
  OKButton.OnClick = [this] { OKButtonClick(); };
  OKandDismissButton.OnClick = [this] { OKandDismissButtonClick(); };
  CancelButton.OnClick = [this] { CancelButtonClick(); };
  trcAddButton.OnClick = [this] { trcAddButtonClick(); };
  kinAddButton.OnClick = [this] { kinAddButtonClick(); };
  trcDeleteButton.OnClick = [this] { trcDeleteButtonClick(); };
  kinDeleteButton.OnClick = [this] { kinDeleteButtonClick(); };
}

void TBoundaryViewerForm::ShowModel() {
  const TModel& m = session_.Model();
  StringGrid_trc.SetRowCommaText(0, kTractionHeader);
  if (m.Tractions.empty()) {
    ShowEmptyList(StringGrid_trc, false);
  } else {
    ShowRows(StringGrid_trc, m.Tractions.size());
    for (std::size_t k = 0; k < m.Tractions.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      StringGrid_trc.SetCell(1, row, std::to_string(m.Tractions[k].StartNode));
      StringGrid_trc.SetCell(2, row, std::to_string(m.Tractions[k].EndNode));
      StringGrid_trc.SetCell(3, row, FormatGeneral(m.TractionValues.at(k).Pressure));
      StringGrid_trc.SetCell(4, row, FormatGeneral(m.TractionValues.at(k).Shear));
    }
  }
  StringGrid_kin.SetRowCommaText(0, kKinematicHeader);
  if (m.Kinematics.empty()) {
    ShowEmptyList(StringGrid_kin, false);
  } else {
    ShowRows(StringGrid_kin, m.Kinematics.size());
    for (std::size_t k = 0; k < m.Kinematics.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      StringGrid_kin.SetCell(1, row, std::to_string(m.Kinematics[k].StartNode));
      StringGrid_kin.SetCell(2, row, std::to_string(m.Kinematics[k].EndNode));
      StringGrid_kin.SetCell(3, row, std::to_string(m.KinematicValues.at(k).iu));
      StringGrid_kin.SetCell(4, row, std::to_string(m.KinematicValues.at(k).iv));
      StringGrid_kin.SetCell(5, row, FormatGeneral(m.KinematicValues.at(k).XDeformation));
      StringGrid_kin.SetCell(6, row, FormatGeneral(m.KinematicValues.at(k).YDeformation));
    }
  }
  BVPageControl.SetEnabled(true);
}

void TBoundaryViewerForm::ShowNoProject() {
  BVPageControl.SetEnabled(false);
  for (platform::TStringGrid* grid : {&StringGrid_trc, &StringGrid_kin}) {
    grid->SetRowCount(2);
    gridvet::SetStringGrid(*grid, false, true, false, gridvet::TColor::clGrayText);
  }
}

void TBoundaryViewerForm::ModifyButtonClick() {
  ++modifyCount_;
  TEditorForm::ModifyButtonClick();
}

void TBoundaryViewerForm::OpenForEditing() {
  for (platform::TButton* button :
       {&OKButton, &OKandDismissButton, &CancelButton, &trcAddButton, &kinAddButton})
    button->SetEnabled(true);
  const TModel& m = session_.Model();
  // The grid of an empty list stays read-only until Add gives it a row.
  if (!m.Tractions.empty()) {
    trcDeleteButton.SetEnabled(true);
    gridvet::SetStringGrid(StringGrid_trc, true, true, true, gridvet::TColor::clWindowText);
  }
  if (!m.Kinematics.empty()) {
    kinDeleteButton.SetEnabled(true);
    gridvet::SetStringGrid(StringGrid_kin, true, true, true, gridvet::TColor::clWindowText);
  }
}

void TBoundaryViewerForm::trcAddButtonClick() {
  AddRow(StringGrid_trc, trcDeleteButton);
}

void TBoundaryViewerForm::kinAddButtonClick() {
  AddRow(StringGrid_kin, kinDeleteButton);
}

void TBoundaryViewerForm::trcDeleteButtonClick() {
  DeleteRow(StringGrid_trc, trcDeleteButton);
}

void TBoundaryViewerForm::kinDeleteButtonClick() {
  DeleteRow(StringGrid_kin, kinDeleteButton);
}

void TBoundaryViewerForm::OKButtonClick() {
  const bool hasTractions = trcDeleteButton.Enabled();
  const bool hasKinematics = kinDeleteButton.Enabled();
  const TModel& model = session_.Model();
  for (auto [grid, holds, kinematic] : {std::tuple{&StringGrid_trc, hasTractions, false},
                                        std::tuple{&StringGrid_kin, hasKinematics, true}}) {
    for (int row = 1; holds && row < grid->RowCount(); ++row) {
      if (const int col = FirstBadText(*grid, row, kinematic); col != 0) {
        Dialogs().ShowMessage(WithBadCell(kInvalidInput, *grid, col, row));
        return;
      }
    }
  }
  for (auto [grid, holds] :
       {std::pair{&StringGrid_trc, hasTractions}, std::pair{&StringGrid_kin, hasKinematics}}) {
    for (int row = 1; holds && row < grid->RowCount(); ++row) {
      if (const int col = FirstBadEnd(model, *grid, row); col != 0) {
        Dialogs().ShowMessage(WithBadCell(kInvalidInput, *grid, col, row));
        return;
      }
    }
  }
  std::vector<TBoundary> tractions = Candidates(model, StringGrid_trc, hasTractions);
  std::vector<TBoundary> kinematics = Candidates(model, StringGrid_kin, hasKinematics);
  if (!Admissible(CheckBoundaryEdges(model, tractions)) ||
      !Admissible(CheckBoundaryEdges(model, kinematics))) {
    Dialogs().ShowMessage("invalid boundary exist");
    return;
  }

  gridvet::SetStringGrid(StringGrid_trc, false, true, hasTractions, gridvet::TColor::clGrayText);
  gridvet::SetStringGrid(StringGrid_kin, false, true, hasKinematics, gridvet::TColor::clGrayText);
  SetEditingControlsEnabled(false);
  TModel& m = session_.Model();
  m.TractionValues.assign(tractions.size(), {});
  for (std::size_t k = 0; k < tractions.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    m.TractionValues[k].Pressure = RealOfText(StringGrid_trc.Cell(3, row));
    m.TractionValues[k].Shear = RealOfText(StringGrid_trc.Cell(4, row));
  }
  m.Tractions = std::move(tractions);
  m.KinematicValues.assign(kinematics.size(), {});
  for (std::size_t k = 0; k < kinematics.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    TKinematicValue& value = m.KinematicValues[k];
    value.iu = IntegerOfText(StringGrid_kin.Cell(3, row));
    value.iv = IntegerOfText(StringGrid_kin.Cell(4, row));
    value.XDeformation = RealOfText(StringGrid_kin.Cell(5, row));
    value.YDeformation = RealOfText(StringGrid_kin.Cell(6, row));
  }
  m.Kinematics = std::move(kinematics);
  session_.MarkChanged();
  LeaveEditing();
  coordination::ShellState().BoundaryEditForced = false;
  coordination::Coordinator().RefreshViewers(this);
  coordination::Coordinator().SetMessage(kIdleMessage);
}

void TBoundaryViewerForm::OKandDismissButtonClick() {
  if (OKButton.Enabled())
    OKButtonClick();
  Close();
}

void TBoundaryViewerForm::CancelButtonClick() {
  if (coordination::ShellState().BoundaryEditForced) {
    Dialogs().ShowMessage("This Modification of Boundary cannot be cancelled\r"
                          "because you just modified the existing blocks");
    return;
  }
  TEditorForm::CancelButtonClick();
}

void TBoundaryViewerForm::Dismissed() {
  // Closed while another editor edits, it must not wipe out that editor's
  // message: the line would say nothing is edited while File stays locked.
  if (!coordination::ShellState().EditingLock)
    coordination::Coordinator().SetMessage(kIdleMessage);
}

} // namespace orvane::editors
