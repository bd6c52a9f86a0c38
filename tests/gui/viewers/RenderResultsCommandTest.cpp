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

} // namespace
} // namespace orvane::testing
