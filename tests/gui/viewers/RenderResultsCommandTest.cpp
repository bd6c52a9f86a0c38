// orvane-batch render-results as a real process: the result viewer's scene
// drawn offscreen from the three files under a work folder, without a
// display, in the window's shape and the ramp's colours.

#include "common/ModelFixtures.h"
#include "common/RunProcess.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <array>
#include <cstdlib>

namespace orvane::testing {
namespace {

// Two triangles apart: an odd line over x 0..2 and an even line over x 3..5,
// y 0..2; Pressure 0 on the first and 1 on the second, Energy 1 and -1.
const char* const kNodes = "0 0 1 1\r\n2 0 1 1\r\n2 2 1 1\r\n1 0 1 1\r\n2 1 1 1\r\n1 1 1 1\r\n"
                           "3 0 1 1\r\n5 2 1 1\r\n3 2 1 1\r\n4 1 1 1\r\n4 2 1 1\r\n3 1 1 1\r\n";
const char* const kElements = "1 2 3 4 5 6 1\r\n7 8 9 10 11 12 1\r\n";

std::string Results(int rows) {
  std::string text;
  for (int n = 1; n <= rows; ++n)
    text += n <= 6 ? "0.00 1.00\r\n" : "1.00 -1.00\r\n";
  return text;
}

// The solver's eight columns by hand: p and Energy as above, u = x / 100,
// v = -y / 100, sx = x, sy = 2 y, txy = 0.5, sz = 0.3 (sx + sy).
std::string EightColumnResults() {
  const double xy[12][2] = {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {2, 1}, {1, 1},
                            {3, 0}, {5, 2}, {3, 2}, {4, 1}, {4, 2}, {3, 1}};
  std::string text;
  for (int n = 0; n < 12; ++n) {
    const double x = xy[n][0], y = xy[n][1];
    for (const double value : {n < 6 ? 0.0 : 1.0, n < 6 ? 1.0 : -1.0, x / 100, -y / 100, x, 2 * y,
                               0.5, 0.3 * (x + 2 * y)})
      text += std::to_string(value) + " ";
    text.back() = '\r';
    text += "\n";
  }
  return text;
}

std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int n = 0; n < times; ++n)
    text += line;
  return text;
}

class RenderResultsCommand : public ::testing::Test {
protected:
  void SetUp() override {
    ::unsetenv("DISPLAY"); // the offscreen context needs none
    std::filesystem::create_directory(folder.Path() / "in");
    std::filesystem::create_directory(folder.Path() / "out");
    WriteFiles(kNodes, kElements, Results(12));
  }
  void WriteFiles(const std::string& nodes, const std::string& elements,
                  const std::string& results) {
    WriteBytes(folder.Path() / "in" / "data.nnd", nodes);
    WriteBytes(folder.Path() / "in" / "data.iel", elements);
    WriteBytes(folder.Path() / "out" / "data.plr", results);
  }
  TProcessResult RenderResults(std::vector<std::string> options) {
    std::vector<std::string> args{"render-results", folder.Path().string(), png, "--height", "120"};
    args.insert(args.end(), options.begin(), options.end());
    return RunProcess(ORVANE_BATCH, args);
  }
  QImage Picture() {
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(png), "PNG"));
    return image;
  }
  // The pixel under a model point: the view spans -0.5 .. 6 across and
  // -0.2 .. 2.2 up.
  static std::array<int, 3> At(const QImage& image, double x, double y) {
    const QColor c = image.pixelColor(static_cast<int>((x + 0.5) / 6.5 * image.width()),
                                      static_cast<int>((2.2 - y) / 2.4 * image.height()));
    return {c.red(), c.green(), c.blue()};
  }
  static int CountBlue(const QImage& image) {
    int blue = 0;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        blue += image.pixelColor(x, y) == QColor(0, 0, 255);
    return blue;
  }

  TTempFolder folder;
  std::string png = (folder.Path() / "results.png").string();
};

using TRgb = std::array<int, 3>;

TEST_F(RenderResultsCommand, PressureZeroIsGreenAndOneIsRed) {
  const auto r = RenderResults({"--indexing", "none"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The mesh is 5 by 2: the window's shape at 120 pixels high.
  EXPECT_EQ(r.out, png + " 300x120\n");
  const QImage image = Picture();
  ASSERT_EQ(image.width(), 300);
  ASSERT_EQ(image.height(), 120);
  EXPECT_EQ(At(image, 4.0 / 3, 2.0 / 3), (TRgb{0, 255, 0}));
  EXPECT_EQ(At(image, 11.0 / 3, 4.0 / 3), (TRgb{255, 0, 0}));
  EXPECT_EQ(At(image, -0.4, -0.1), (TRgb{204, 204, 204}));
  EXPECT_EQ(CountBlue(image), 0);
  // The outlines over the fills: the dark bottom edge of the first triangle
  // crosses the column of x = 1.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QColor c = image.pixelColor(static_cast<int>(1.5 / 6.5 * 300), y);
    dark += c.red() == c.green() && c.green() == c.blue() && c.red() < 40;
  }
  EXPECT_GT(dark, 0);
}

TEST_F(RenderResultsCommand, EnergyDividesItsOwnColumnByItsRange) {
  // 1 over a range of 2 is the middle entry 128; -1 over 2 is clamped green.
  const auto r = RenderResults({"--energy", "--indexing", "none"});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image = Picture();
  EXPECT_EQ(At(image, 4.0 / 3, 2.0 / 3), (TRgb{255, 254, 0}));
  EXPECT_EQ(At(image, 11.0 / 3, 4.0 / 3), (TRgb{0, 255, 0}));
}

TEST_F(RenderResultsCommand, NumbersOnlyWhenIndexed) {
  for (const char* indexing : {"node", "piece"}) {
    ASSERT_EQ(RenderResults({"--indexing", indexing}).status, 0) << indexing;
    EXPECT_GT(CountBlue(Picture()), 0) << indexing;
  }
}

TEST_F(RenderResultsCommand, ConstantResultsAreAllGreen) {
  WriteFiles(kNodes, kElements, Repeat("0.5 0.5\r\n", 12));
  const auto r = RenderResults({"--indexing", "none"});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image = Picture();
  EXPECT_EQ(At(image, 4.0 / 3, 2.0 / 3), (TRgb{0, 255, 0}));
  EXPECT_EQ(At(image, 11.0 / 3, 4.0 / 3), (TRgb{0, 255, 0}));
}

TEST_F(RenderResultsCommand, ResultsThatDoNotFitFailWithTheReason) {
  const struct {
    const char* name;
    std::string elements, results;
    std::string reason;
  } cases[] = {
      {"fewer rows than nodes", kElements, Results(11), "11 rows for 12 nodes"},
      {"a node past the node file", "1 2 3 4 5 6 1\r\n7 8 9 10 11 99 1\r\n", Results(12),
       "names node 99"},
      {"a word that is no number", kElements, "x 1\r\n", "Invalid numeric input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFiles(kNodes, c.elements, c.results);
    const auto r = RenderResults({});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

TEST_F(RenderResultsCommand, WrongArgumentsAreUsageErrors) {
  const std::string work = folder.Path().string();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"render-results", work},
                                               {"render-results", work, png, "--indexing", "block"},
                                               {"render-results", work, png, "--height", "0"},
                                               {"render-results", work, png, "--height"},
                                               {"render-results", work, png, "--pressure"}}) {
    EXPECT_EQ(RunProcess(ORVANE_BATCH, args).status, 2) << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(png));
}

// The legend's band adds half the height to the width; the plot keeps its
// 300 pixels for -0.5 .. 6 across.
std::array<int, 3> InPlot(const QImage& image, double x, double y) {
  const QColor c = image.pixelColor(static_cast<int>((x + 0.5) / 6.5 * 300),
                                    static_cast<int>((2.2 - y) / 2.4 * image.height()));
  return {c.red(), c.green(), c.blue()};
}

TEST_F(RenderResultsCommand, TheLegendBesideThePlotRunsFromGreenToRed) {
  WriteFiles(kNodes, kElements, EightColumnResults());
  const auto r = RenderResults({"--legend", "--quantity", "von-mises", "--indexing", "none"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, png + " 360x120\n");
  const QImage image = Picture();
  ASSERT_EQ(image.width(), 360);
  // The bar: 4 pixels into the band, from 8 above the foot to 8 under the
  // title's line, whatever the label font's height.
  const int barX = 300 + 4 + 5;
  const QColor foot = image.pixelColor(barX, 120 - 1 - 10);
  const QColor head = image.pixelColor(barX, 34);
  EXPECT_LT(foot.red(), 100);
  EXPECT_EQ(foot.green(), 255);
  EXPECT_EQ(head.red(), 255);
  EXPECT_LT(head.green(), 100);
  EXPECT_EQ(QColor(image.pixelColor(358, 60)), QColor(204, 204, 204));
}

TEST_F(RenderResultsCommand, AFixedRangeClampsTheColours) {
  // Pressure 0 and 1 against 0.25 .. 0.75: green and red, with the legend.
  const auto r = RenderResults({"--range", "0.25", "0.75", "--indexing", "none"});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image = Picture();
  EXPECT_EQ(InPlot(image, 4.0 / 3, 2.0 / 3), (TRgb{0, 255, 0}));
  EXPECT_EQ(InPlot(image, 11.0 / 3, 4.0 / 3), (TRgb{255, 0, 0}));
  // Energy 1 and -1 against -1 .. 3: the minimum subtracted, so -1 is green
  // and 1 the middle of the ramp.
  ASSERT_EQ(RenderResults({"--energy", "--range", "-1", "3", "--indexing", "none"}).status, 0);
  const QImage energy = Picture();
  EXPECT_EQ(InPlot(energy, 4.0 / 3, 2.0 / 3), (TRgb{255, 254, 0}));
  EXPECT_EQ(InPlot(energy, 11.0 / 3, 4.0 / 3), (TRgb{0, 255, 0}));
}

TEST_F(RenderResultsCommand, TheDeformedShapeMovesTheMesh) {
  WriteFiles(kNodes, kElements, EightColumnResults());
  // Scale 20: the second triangle's left side moves from x 3 to 3.6.
  ASSERT_EQ(RenderResults({"--indexing", "none"}).status, 0);
  EXPECT_EQ(At(Picture(), 3.2, 1.0), (TRgb{255, 0, 0}));
  ASSERT_EQ(RenderResults({"--deformed", "20", "--indexing", "none"}).status, 0);
  EXPECT_EQ(At(Picture(), 3.2, 1.0), (TRgb{204, 204, 204}));
  EXPECT_EQ(At(Picture(), 4.6, 1.3), (TRgb{255, 0, 0}));
  // Without a scale the largest displacement becomes 5% of the extent.
  const auto r = RenderResults({"--deformed", "--indexing", "none"});
  ASSERT_EQ(r.status, 0) << r.err;
}

TEST_F(RenderResultsCommand, EveryQuantityByName) {
  WriteFiles(kNodes, kElements, EightColumnResults());
  for (const char* name : {"pressure", "energy", "displacement", "x-displacement", "y-displacement",
                           "stress-x", "stress-y", "shear-stress-xy", "von-mises",
                           "major-principal", "minor-principal", "max-shear"}) {
    const auto r = RenderResults({"--quantity", name, "--legend", "--deformed"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
  }
}

TEST_F(RenderResultsCommand, TheSolversQuantitiesNeedItsColumns) {
  // The stub solver's two columns.
  const struct {
    std::vector<std::string> options;
    std::string reason;
  } cases[] = {
      {{"--quantity", "stress-x"}, "The result file has 2 columns, fewer than the 8 needed"},
      {{"--deformed"}, "The result file has no displacements"},
  };
  for (const auto& c : cases) {
    const auto r = RenderResults(c.options);
    EXPECT_EQ(r.status, 1) << c.options[0];
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
  }
  const std::string work = folder.Path().string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"render-results", work, png, "--quantity", "stress"},
        {"render-results", work, png, "--quantity"},
        {"render-results", work, png, "--range", "1", "0"},
        {"render-results", work, png, "--range", "1"},
        {"render-results", work, png, "--range", "a", "2"},
        {"render-results", work, png, "--deformed", "0"}}) {
    EXPECT_EQ(RunProcess(ORVANE_BATCH, args).status, 2) << args[3] << " " << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(png));
}

// The solver's columns with a stress of one sign throughout: sx = s (1 + x),
// sy = s (1 + y), txy = 0, so each stroke shows tension (s = 1) or
// compression (s = -1) alone; Pressure and Energy as in Results.
std::string SignedStressResults(double s) {
  const double xy[12][2] = {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {2, 1}, {1, 1},
                            {3, 0}, {5, 2}, {3, 2}, {4, 1}, {4, 2}, {3, 1}};
  std::string text;
  for (int n = 0; n < 12; ++n) {
    const double x = xy[n][0], y = xy[n][1];
    for (const double value :
         {n < 6 ? 0.0 : 1.0, 1.0, 0.0, 0.0, s * (1 + x), s * (1 + y), 0.0, 0.0})
      text += std::to_string(value) + " ";
    text.back() = '\r';
    text += "\n";
  }
  return text;
}

int CountColour(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) {
      const QColor c = image.pixelColor(x, y);
      count += std::abs(c.red() - colour.red()) <= 1 && std::abs(c.green() - colour.green()) <= 1 &&
               std::abs(c.blue() - colour.blue()) <= 1;
    }
  return count;
}

// Black pixels in the column of model x, between model y 0 and 2.
int BlackInColumn(const QImage& image, double x) {
  int black = 0;
  const int px = static_cast<int>((x + 0.5) / 6.5 * image.width());
  for (int y = 0; y < image.height(); ++y)
    black += image.pixelColor(px, y) == QColor(0, 0, 0);
  return black;
}

TEST_F(RenderResultsCommand, ContourLinesWhereTheQuantityTakesTheLevels) {
  WriteFiles(kNodes, kElements, EightColumnResults());
  // Stress X is x: 0 .. 5, four levels at 1, 2, 3 and 4. The first triangle
  // spans x 0 .. 2 and the second 3 .. 5, so lines cross both at x 1 and
  // 4; nothing lies at 2.5, between them.
  ASSERT_EQ(RenderResults({"--quantity", "stress-x", "--indexing", "none"}).status, 0);
  EXPECT_EQ(BlackInColumn(Picture(), 1.0), 0);
  const auto r = RenderResults({"--quantity", "stress-x", "--indexing", "none", "--contours", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, png + " 300x120\n");
  const QImage image = Picture();
  EXPECT_GT(BlackInColumn(image, 1.0), 10);
  EXPECT_GT(BlackInColumn(image, 4.0), 10);
  EXPECT_EQ(BlackInColumn(image, 2.5), 0);
  // Without a count, the legend's values: 0, 1.25, 2.5, 3.75 and 5.
  ASSERT_EQ(RenderResults({"--quantity", "stress-x", "--indexing", "none", "--contours"}).status,
            0);
  EXPECT_GT(BlackInColumn(Picture(), 1.25), 10);
  EXPECT_EQ(BlackInColumn(Picture(), 4.5), 0);
}

TEST_F(RenderResultsCommand, PrincipalDirectionsInTheColourOfTheirSign) {
  const QColor tension(204, 0, 204), compression(0, 0, 140);
  ASSERT_EQ(RenderResults({"--indexing", "none"}).status, 0);
  EXPECT_EQ(CountColour(Picture(), tension), 0);
  for (const double s : {1.0, -1.0}) {
    WriteFiles(kNodes, kElements, SignedStressResults(s));
    const auto r = RenderResults({"--indexing", "none", "--principal"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image = Picture();
    EXPECT_GT(CountColour(image, s > 0 ? tension : compression), 10) << s;
    EXPECT_EQ(CountColour(image, s > 0 ? compression : tension), 0) << s;
  }
}

TEST_F(RenderResultsCommand, ContoursAndPrincipalDirectionsWrongOrWithoutStresses) {
  // The stub solver's two columns carry no stresses.
  const auto r = RenderResults({"--principal"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("The result file has no stresses"), std::string::npos) << r.err;
  // Contours of the stub solver's Pressure need nothing more.
  EXPECT_EQ(RenderResults({"--contours", "3"}).status, 0);
  std::filesystem::remove(png);
  const std::string work = folder.Path().string();
  for (const char* count : {"101", "-1", "x"}) {
    const auto usage = RunProcess(ORVANE_BATCH, {"render-results", work, png, "--contours", count});
    EXPECT_EQ(usage.status, 2) << count;
    EXPECT_NE(usage.err.find("[--contours [N]] [--principal]"), std::string::npos) << usage.err;
  }
  EXPECT_FALSE(std::filesystem::exists(png));
}

} // namespace
} // namespace orvane::testing
