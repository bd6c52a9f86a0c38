// orvane-batch render as a real process: no display is needed, the picture
// has the window's shape for the requested height, and its pixels are those
// of the main viewer's colours.

#include "common/ModelFixtures.h"
#include "common/RunProcess.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>

namespace orvane::testing {
namespace {

class RenderCommand : public ::testing::Test {
protected:
  TTempFolder folder;
  std::string png = (folder.Path() / "out.png").string();

  TProcessResult Render(std::vector<std::string> args) {
    args.insert(args.begin(), "render");
    return RunProcess(ORVANE_BATCH, args);
  }
};

TEST_F(RenderCommand, DefaultProjectDrawsTheSquareInItsShape) {
  // Without a display server: the offscreen context needs none.
  ::unsetenv("DISPLAY");
  // Tall enough for the coordinates to clear the node numbers: at a size
  // where they would run into each other they are left out.
  const auto r = Render({ExamplesDir() + "/default1x1/default1x1.poj", png, "--height", "300",
                         "--level", "master", "--coordinate"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, png + " 300x300\n");
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png), "PNG"));
  ASSERT_EQ(image.width(), 300);
  ASSERT_EQ(image.height(), 300);
  // The view spans -0.1 .. 1.2 across and -0.1 .. 1.1 up: the background in
  // the corner, the yellow outline of block 1 at the bottom edge.
  EXPECT_EQ(image.pixelColor(2, 2), QColor(204, 204, 204));
  int yellow = 0, blue = 0, green = 0;
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 300; ++y) {
      const QColor c = image.pixelColor(x, y);
      yellow += c == QColor(255, 255, 0);
      blue += c == QColor(0, 0, 255);
      green += c.red() == 0 && c.blue() == 0 && std::abs(c.green() - 153) <= 1;
    }
  // The selected block's outline covers the dark one; node numbers are blue,
  // coordinates green.
  EXPECT_GT(yellow, 4 * 200);
  EXPECT_GT(blue, 0);
  EXPECT_GT(green, 0);
}

TEST_F(RenderCommand, WrongArgumentsAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"only.poj"},
        {ExamplesDir() + "/default1x1/default1x1.poj", png, "--level", "block"},
        {ExamplesDir() + "/default1x1/default1x1.poj", png, "--height", "0"},
        {ExamplesDir() + "/default1x1/default1x1.poj", png, "--selected", "x"}}) {
    EXPECT_EQ(Render(args).status, 2) << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(RenderCommand, MissingProjectFails) {
  const auto r = Render({(folder.Path() / "none.poj").string(), png});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(std::filesystem::exists(png));
}

} // namespace
} // namespace orvane::testing
