// GridVet's checks: which texts pass as which kind of number, and that every
// text that passes converts with the program's own parsing to a value of
// that kind.

#include "gridvet/GridVet.h"
#include "model/NumberText.h"
#include "model/TextReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using gridvet::StrCanToFloat;
using gridvet::StrCanToNonNegI;
using gridvet::StrCanToPosF;
using gridvet::StrCanToPosI;

// One row per text: each bool is the answer expected from the check of that name, StrCanToFloat,
// StrCanToPosF, StrCanToPosI and StrCanToNonNegI in that order.
struct TCheckCase {
  const char* Text;
  bool Float, PosF, PosI, NonNegI;
};

// The rows pin the edges: "2147483647" passes the integer checks but "2147483648" fails them while
// still passing Float and PosF, so the integer checks keep to the 32-bit signed range; "1e309"
// overflows a double and every check refuses it, while "1e-400" reads as 0 and so passes Float but
// not PosF; "0.0" passes no integer check; any space, comma, hex prefix, inf or nan is refused.
const TCheckCase kCases[] = {
    // text                     Float  PosF   PosI   NonNegI
    {"1", true, true, true, true},
    {"0", true, false, false, true},
    {"-0", true, false, false, true},
    {"+7", true, true, true, true},
    {"-1", true, false, false, false},
    {"04", true, true, true, true},
    {"2147483647", true, true, true, true},
    {"2147483648", true, true, false, false},
    {"-2147483648", true, false, false, false},
    {"99999999999999999999", true, true, false, false},
    {"2.5", true, true, false, false},
    {"2.50", true, true, false, false},
    {"1.", true, true, false, false},
    {".5", true, true, false, false},
    {"-.5", true, false, false, false},
    {"1e3", true, true, false, false},
    {"1E-5", true, true, false, false},
    {"-2.5e+2", true, false, false, false},
    {"1e308", true, true, false, false},
    {"1e309", false, false, false, false},
    {"-1e309", false, false, false, false},
    {"1e-400", true, false, false, false}, // too small to hold: reads as 0
    {"0.0", true, false, false, false},
    {"", false, false, false, false},
    {" ", false, false, false, false},
    {" 1", false, false, false, false},
    {"1 ", false, false, false, false},
    {"1 0", false, false, false, false},
    {"+", false, false, false, false},
    {"-", false, false, false, false},
    {".", false, false, false, false},
    {"e5", false, false, false, false},
    {"1e", false, false, false, false},
    {"1e+", false, false, false, false},
    {"1.2.3", false, false, false, false},
    {"1,5", false, false, false, false},
    {"0x10", false, false, false, false},
    {"$10", false, false, false, false},
    {"abc", false, false, false, false},
    {"inf", false, false, false, false},
    {"nan", false, false, false, false},
    {"Not A Positive Number", false, false, false, false},
    {"--1", false, false, false, false},
    {"1\t", false, false, false, false},
};

// SCOPED_TRACE names the text in every failure message, since one test runs all the rows in a
// single loop.
TEST(GridVetChecks, TableOfTexts) {
  for (const TCheckCase& c : kCases) {
    SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
    EXPECT_EQ(StrCanToFloat(c.Text), c.Float);
    EXPECT_EQ(StrCanToPosF(c.Text), c.PosF);
    EXPECT_EQ(StrCanToPosI(c.Text), c.PosI);
    EXPECT_EQ(StrCanToNonNegI(c.Text), c.NonNegI);
  }
}

TEST(GridVetChecks, TextsWithAnEmbeddedNulAreRefused) {
  // The length argument keeps the NUL, so the text is two characters; anything reading it as a C
  // string would see only "1".
  const std::string text("1\0", 2);
  EXPECT_FALSE(StrCanToFloat(text));
  EXPECT_FALSE(StrCanToPosI(text));
}

// Random short texts over the characters that numbers are made of: whatever
// a check lets through, the program's parsing must turn into a number of the
// promised kind.
TEST(GridVetChecks, EveryAcceptedTextConverts) {
  // The alphabet holds '9' twice, so a uniform pick over its 17 characters takes '9' twice as
  // often; the space makes texts with blanks, and a length of 0 gives the empty text.
  const std::string alphabet = "0123456789+-.eE 9";
  // A fixed seed makes every run try the same 200000 texts, so a failure reproduces with the text
  // named by the trace.
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<std::size_t> length(0, 8);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  int accepted = 0;
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    for (std::size_t k = length(random); k > 0; --k)
      text += alphabet[pick(random)];
    SCOPED_TRACE("text \"" + text + "\"");
    double real = 0.0;
    std::int32_t integer = 0;
    // Only texts that pass the Float check are counted, for the bound at the end.
    if (StrCanToFloat(text)) {
      ++accepted;
      ASSERT_TRUE(orvane::ParseReal(text, real));
    }
    if (StrCanToPosF(text)) {
      ASSERT_TRUE(orvane::ParseReal(text, real));
      ASSERT_GT(real, 0.0);
    }
    if (StrCanToPosI(text)) {
      // ParseInteger writes into a std::int32_t, so every text PosI lets through must fit 32
      // signed bits, as the table's rows near 2147483647 expect.
      ASSERT_TRUE(orvane::ParseInteger(text, integer));
      ASSERT_GT(integer, 0);
    }
    if (StrCanToNonNegI(text)) {
      ASSERT_TRUE(orvane::ParseInteger(text, integer));
      ASSERT_GE(integer, 0);
    }
    // An integer text is also a real one.
    if (StrCanToNonNegI(text)) {
      ASSERT_TRUE(StrCanToFloat(text));
    }
  }
  // The alphabet makes numbers often enough for the test to mean something.
  EXPECT_GT(accepted, 10000);
}

// A grid that only stores what SetStringGrid passes to each setter, so the test can compare the
// stored values with the arguments.
class TRecordingGrid : public gridvet::IStringGrid {
public:
  void SetCellEditing(bool v) override { editing = v; }
  void SetCellSelecting(bool v) override { selecting = v; }
  void SetCurrentRowShown(bool v) override { rowShown = v; }
  void SetTextColour(gridvet::TColor v) override { colour = v; }
  bool editing = false, selecting = false, rowShown = false;
  gridvet::TColor colour = gridvet::TColor::clWindowText;
};

TEST(GridVetSetStringGrid, PassesEachFlagToItsLook) {
  struct TLookCase {
    bool editable, selectable, holdsData;
    gridvet::TColor colour;
  };
  // Each row gives different values to the four arguments, and the test checks only that each
  // reaches its own setter: editable to SetCellEditing, selectable to SetCellSelecting, holdsData
  // to SetCurrentRowShown, colour to SetTextColour.
  const TLookCase looks[] = {
      {true, true, true, gridvet::TColor::clWindowText},
      {false, true, true, gridvet::TColor::clGrayText},
      {false, true, false, gridvet::TColor::clGrayText},
      {false, false, false, gridvet::TColor::clGrayText},
  };
  for (const TLookCase& look : looks) {
    // A fresh grid for each row, so no value set by an earlier row can carry over.
    TRecordingGrid grid;
    gridvet::SetStringGrid(grid, look.editable, look.selectable, look.holdsData, look.colour);
    EXPECT_EQ(grid.editing, look.editable);
    EXPECT_EQ(grid.selecting, look.selectable);
    EXPECT_EQ(grid.rowShown, look.holdsData);
    EXPECT_EQ(grid.colour, look.colour);
  }
}

} // namespace
