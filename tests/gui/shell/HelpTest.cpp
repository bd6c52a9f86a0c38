// Help > Orvane Help: the help document's HTML form in Orvane's own window,
// at its Getting started chapter and with its pictures; the report when the
// document is missing; and the two forms the build makes from one source.

#include "shell/MainControl.h"
#include "tests/gui/shell/ProgramFixture.h"

#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QtTest/QTest>

#include <algorithm>
#include <set>
#include <utility>

namespace orvane::testing {
namespace {

const std::filesystem::path kBuiltHelp = std::filesystem::path(ORVANE_BINARY_DIR) / "Orvanehelp";

// The pictures that the shown document holds, by their names in the HTML.
std::vector<QTextImageFormat> Pictures(const QTextDocument& document) {
  std::vector<QTextImageFormat> pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        pictures.push_back(it.fragment().charFormat().toImageFormat());
  return pictures;
}

// The text of the block at the top of the browser's view.
std::string TopBlockText(QTextBrowser& browser) {
  return browser.cursorForPosition(QPoint(8, 8)).block().text().trimmed().toStdString();
}

class HelpTest : public ProgramTest {
protected:
  std::string HelpPath() const {
    return startup.Path().string() + "/Orvanehelp/OrvaneMenu1p0beta.html";
  }
  QTextBrowser& Browser() {
    QTextBrowser* browser = Main().HelpWindow.Browser();
    EXPECT_NE(browser, nullptr);
    return *browser;
  }
};

TEST_F(HelpTest, HelpShowsTheDocumentInItsOwnWindowAtGettingStarted) {
  CopyHelp();
  ASSERT_TRUE(Main().OrvaneHelpMenuItem.ClickAsUser());
  ASSERT_TRUE(Main().HelpWindow.Visible());
  QTextBrowser& browser = Browser();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
  EXPECT_EQ(browser.windowTitle().toStdString(), "Orvane Help");
  EXPECT_EQ(browser.source().toLocalFile().toStdString(), HelpPath());
  EXPECT_EQ(browser.source().fragment().toStdString(), "getting-started");
  EXPECT_GT(browser.verticalScrollBar()->value(), 0) << "the document opens at its first chapter";
  EXPECT_EQ(TopBlockText(browser), "Getting started");
  EXPECT_TRUE(shellOpen.documents.empty()) << "no desktop program is asked";
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(HelpTest, ThePicturesOfTheDocumentLoadBesideIt) {
  CopyHelp();
  ASSERT_TRUE(Main().OrvaneHelpMenuItem.ClickAsUser());
  QTextBrowser& browser = Browser();
  const std::vector<QTextImageFormat> pictures = Pictures(*browser.document());
  ASSERT_GE(pictures.size(), 3u);
  std::set<std::string> names;
  for (const QTextImageFormat& picture : pictures) {
    SCOPED_TRACE(picture.name().toStdString());
    names.insert(picture.name().toStdString());
    // Relative to the document, not to the start-up directory.
    const QVariant resource =
        browser.loadResource(QTextDocument::ImageResource, QUrl(picture.name()));
    QImage image = resource.value<QImage>();
    if (image.isNull())
      image = QImage::fromData(resource.toByteArray());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), static_cast<int>(picture.width()));
    EXPECT_EQ(image.height(), static_cast<int>(picture.height()));
  }
  EXPECT_TRUE(names.count("images/first-model-von-mises.png"));
}

TEST_F(HelpTest, HelpAgainBringsTheWindowBackWhereItsReaderLeftIt) {
  CopyHelp();
  ASSERT_TRUE(Main().OrvaneHelpMenuItem.ClickAsUser());
  QTextBrowser& browser = Browser();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
  browser.verticalScrollBar()->setValue(0);
  ASSERT_TRUE(Main().OrvaneHelpMenuItem.ClickAsUser());
  EXPECT_EQ(browser.verticalScrollBar()->value(), 0) << "a shown window keeps its place";

  // Closed and asked for again, it opens at Getting started once more.
  browser.close();
  ASSERT_FALSE(Main().HelpWindow.Visible());
  ASSERT_TRUE(Main().OrvaneHelpMenuItem.ClickAsUser());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
  EXPECT_EQ(TopBlockText(browser), "Getting started");
}

TEST_F(HelpTest, AHelpDocumentThatCannotBeOpenedIsReportedWithItsPath) {
  // The start-up directory's Orvanehelp folder is empty.
  ASSERT_TRUE(Main().OrvaneHelpMenuItem.ClickAsUser());
  EXPECT_FALSE(Main().HelpWindow.Visible());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, platform::TDialogKind::Message);
  EXPECT_EQ(dialogs.Shown()[0].Text, "The help document could not be opened:\n" + HelpPath());

  // Once it is there, the same item shows it.
  CopyHelp();
  ASSERT_TRUE(Main().OrvaneHelpMenuItem.ClickAsUser());
  EXPECT_TRUE(Main().HelpWindow.Visible());
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

// True when every brace that opens a group is closed, outside escapes.
bool BracesBalance(const std::string& rtf) {
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\')
      ++i;
    else if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}' && --depth < 0)
      return false;
  }
  return depth == 0;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

TEST(HelpDocument, BothFormsExplainEveryMenuItemAndTheFirstModel) {
  const std::pair<const char*, const char*> forms[] = {
      {"OrvaneMenu1p0beta.doc", "{\\rtf1"}, {"OrvaneMenu1p0beta.html", "<!DOCTYPE html>"}};
  for (const auto& [file, start] : forms) {
    SCOPED_TRACE(file);
    const std::string text = ReadFile(kBuiltHelp / file);
    ASSERT_EQ(text.substr(0, std::string(start).size()), start);
    for (const char* caption :
         {"New Structure Project", "Open", "Import .dmn file", "Save As", "Exit Orvane",
          "Set to Default", "MainViewer", "LinearDivisionViewer", "BlockViewer", "NodeViewer",
          "BoundaryViewer", "PieceViewer", "MaterialViewer", "Analyze Mode", "Run Analyze",
          "Pressure", "Energy", "Orvane Help", "About Orvane", "Do you want to save the project?",
          // the elasto-plastic solve and the factor of safety
          "Factor of Safety", "Plastic Strain", "Factor of safety 1.39", "orvane-batch safety",
          // the first model, step by step
          "Getting started", "Solved in", "von Mises",
          // how the viewers draw a unit along x and y
          "12/13", "XYUnitScaleRatio", "1.0833",
          // the kinematic codes
          "0 holds", "1 leaves"})
      EXPECT_NE(text.find(caption), std::string::npos) << caption;
  }
}

TEST(HelpDocument, TheRichTextFormIsWholeAndHoldsThePicturesOfTheHtmlForm) {
  const std::string rtf = ReadFile(kBuiltHelp / "OrvaneMenu1p0beta.doc");
  const std::string html = ReadFile(kBuiltHelp / "OrvaneMenu1p0beta.html");
  EXPECT_TRUE(BracesBalance(rtf));
  EXPECT_TRUE(std::none_of(rtf.begin(), rtf.end(), [](char c) { return (c & 0x80) != 0; }))
      << "RTF is 7-bit text";
  EXPECT_GE(Count(html, "<img "), 3u);
  EXPECT_EQ(Count(rtf, "\\pngblip"), Count(html, "<img "));
}

TEST(HelpDocument, EveryLinkOfTheHtmlFormLeadsToAChapter) {
  const std::string html = ReadFile(kBuiltHelp / "OrvaneMenu1p0beta.html");
  // Plain search: std::regex trips a false uninitialised-use warning of
  // this compiler under the sanitizers, and warnings are errors.
  const std::string lead = "href=\"#";
  std::size_t links = 0;
  for (std::size_t at = html.find(lead); at != std::string::npos;
       at = html.find(lead, at), ++links) {
    at += lead.size();
    const std::size_t end = html.find('"', at);
    ASSERT_NE(end, std::string::npos);
    const std::string anchor = html.substr(at, end - at);
    EXPECT_NE(html.find("<a name=\"" + anchor + "\">"), std::string::npos) << anchor;
  }
  EXPECT_GE(links, 6u);
}

} // namespace
} // namespace orvane::testing
