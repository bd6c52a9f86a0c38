#pragma once
// The result viewer in analysis mode over a small hand-made result: two
// six-node triangles apart, written as the solver's node, element and
// result files under the start-up directory.

#include "analysis/ResultQuantities.h"
#include "scene/ResultScene.h"
#include "scene/ViewState.h"
#include "shell/MainControl.h"
#include "tests/common/TempFolder.h"
#include "tests/gui/shell/ProgramFixture.h"
#include "viewers/AnalyzeResultViewer.h"
#include "viewers/GlView.h"

#include <QMenu>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace orvane::testing {

// The quantities beyond Pressure and Energy, which need the solver's columns.
inline std::span<const TResultQuantity> FurtherQuantities() {
  return ResultQuantities().subspan(2);
}

// Two triangles apart, so that each has corners of its own: an odd line
// (bottom left, bottom right, top right) over x 0..2 and an even line
// (bottom left, top right, top left) over x 3..5; y 0..2.
inline const char* const kNodes =
    "0 0 1 1\r\n2 0 1 1\r\n2 2 1 1\r\n1 0 1 1\r\n2 1 1 1\r\n1 1 1 1\r\n"
    "3 0 1 1\r\n5 2 1 1\r\n3 2 1 1\r\n4 1 1 1\r\n4 2 1 1\r\n3 1 1 1\r\n";
inline const char* const kElements = "    1     2     3     4     5     6     1\r\n"
                                     "    7     8     9    10    11    12     1\r\n";

// Pressure 0 on the first triangle and 1 on the second; Energy from 5 to 9.
inline std::string Results(int rows = 12) {
  std::string text;
  for (int n = 1; n <= rows; ++n)
    text += (n <= 6 ? "0.00 " : "1.00 ") + std::to_string(5 + (n - 1) * 4 / 11.0) + "\r\n";
  return text;
}

// The solver's eight columns for the same nodes: p, Energy, u, v, sx, sy,
// txy, sz with u = x / 100, v = -y / 100, sx = x, sy = 2 y, txy = 0.5 and
// sz = 0.3 (sx + sy).
inline std::string EightColumnResults() {
  const double xy[12][2] = {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {2, 1}, {1, 1},
                            {3, 0}, {5, 2}, {3, 2}, {4, 1}, {4, 2}, {3, 1}};
  std::string text;
  for (int n = 0; n < 12; ++n) {
    const double x = xy[n][0], y = xy[n][1];
    for (const double value :
         {n < 6 ? 0.0 : 1.0, 0.5, x / 100, -y / 100, x, 2 * y, 0.5, 0.3 * (x + 2 * y)})
      text += std::to_string(value) + " ";
    text.back() = '\r';
    text += "\n";
  }
  return text;
}

inline std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int n = 0; n < times; ++n)
    text += line;
  return text;
}

class ResultViewerWindow : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(OpenAs(Project("shaped4x3.poj")));
    ASSERT_TRUE(Main().AnalyzeModeMenuItem.ClickAsUser());
    WriteFiles(kNodes, kElements, Results());
    dialogs.Clear();
  }
  viewers::TAnalyzeResultViewerForm& Viewer() { return P().AnalyzeResultViewerForm; }

  void WriteFiles(const std::string& nodes, const std::string& elements,
                  const std::string& results) {
    WriteBytes(startup.Path() / "in" / "data.nnd", nodes);
    WriteBytes(startup.Path() / "in" / "data.iel", elements);
    WriteBytes(startup.Path() / "out" / "data.plr", results);
  }
  std::vector<std::string> TextsAt(float z) {
    std::vector<std::string> texts;
    for (const scene::TSceneOp& op : Viewer().Scene().ops)
      if (const auto* label = std::get_if<scene::TLabelOp>(&op))
        if (label->z == z)
          texts.push_back(label->text);
    return texts;
  }
  // The client pixel of a model point.
  QPoint PixelOf(double x, double y) {
    const scene::TViewState& v = Viewer().View();
    return {static_cast<int>((x - v.ViewLeft) / v.ViewWidth * Viewer().ClientWidth()),
            static_cast<int>((v.ViewTop - y) / v.ViewHeight * Viewer().ClientHeight())};
  }
  void Click(QPoint at) {
    QTest::mousePress(Viewer().ClientWidget(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Viewer().ClientWidget(), Qt::LeftButton, {}, at);
  }
  // Run Analyze as it opens: the further quantities follow the result file.
  void OpenRunAnalyze() {
    QMenu* menu = QMenu::menuInAction(Main().RunAnalyzeMenuItem.Action());
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
  }
  platform::TMenuItem& QuantityItem(TResultQuantityId quantity) {
    return *Main().RunAnalyzeMenuItem.Find(orvane::FindResultQuantity(quantity)->MenuItemName);
  }
  void WaitForShape() {
    ASSERT_TRUE(WaitUntil([&] {
      return Viewer().ClientWidth() ==
                 scene::MatchClientWidth(Viewer().View(), Viewer().ClientHeight()) &&
             Viewer().GlView().isValid() && Viewer().GlView().width() == Viewer().ClientWidth();
    }));
  }
};

} // namespace orvane::testing
