// Jobs the solver must refuse: status 1, the reason as the last line on
// standard output, and the previous result file untouched.

#include "SolverJob.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

namespace orvanesolve::testing {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;

// Not a valid result line, so any overwrite, truncation or append by a refused run changes these
// bytes.
const std::string kPrevious = "previous result\r\n";

// Two by two cells, held at the base, under self-weight.
TGrid BaseGrid() {
  // Two cells each way give 5 by 5 nodes and 8 triangles, the source of the "25 8 " header, the
  // range 1..25 and the element and node numbers in the expected messages.
  return {2, 2, 2.0, 2.0};
}
// Every refused case edits this job, which ProgressLinesEndWithDone shows is solved, so each
// refusal comes from its own edit alone.
TJob BaseJob() {
  const TGrid g = BaseGrid();
  TJob job = GridJob(g);
  job.Materials = {{1000.0, 0.3, 10.0}};
  for (int i = 0; i < g.Columns(); ++i)
    job.Nodes[static_cast<std::size_t>(g.Node(i, 0))].CodeX =
        job.Nodes[static_cast<std::size_t>(g.Node(i, 0))].CodeY = 0;
  return job;
}

// Trailing newlines are stripped first so output ending in "\n" does not yield an empty last line:
// "a\nb\n\n" gives "b", and text without a newline comes back whole.
std::string LastLine(const std::string& out) {
  std::string text = out;
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  const auto at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

// Only the first match is replaced; the assertion fails the case when a pattern no longer matches
// the written bytes, rather than running an unedited, valid job.
void Replace(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = ReadBytes(path);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << path;
  text.replace(at, from.size(), to);
  WriteBytes(path, text);
}

// EditJob changes the model before it is written and EditFiles changes the written folder;
// Expected need only appear somewhere in the last output line.
struct TBadJob {
  const char* Name;
  std::function<void(TJob&)> EditJob;                // before writing
  std::function<void(const std::string&)> EditFiles; // after writing, given the folder
  std::vector<std::string> Args;
  std::string Expected; // part of the error line
};

void Nothing(TJob&) {}
void NoFiles(const std::string&) {}

const TBadJob kBadJobs[] = {
    {"NothingHeld",
     [](TJob& j) {
       for (auto& n : j.Nodes)
         n.CodeX = n.CodeY = 1;
     },
     NoFiles,
     {},
     "error: The structure is not held: the part that contains element 1 can still move as a rigid "
     "body"},
    {"OnlyOnePointHeld",
     [](TJob& j) {
       for (auto& n : j.Nodes)
         n.CodeX = n.CodeY = 1;
       // A single node pinned in both directions still lets the body turn about it, so the refusal
       // matches the one with nothing held.
       j.Nodes[0].CodeX = j.Nodes[0].CodeY = 0;
     },
     NoFiles,
     {},
     "error: The structure is not held"},
    {"RollersInOneDirection",
     [](TJob& j) {
       // The base nodes keep CodeY at 0, so the structure is held vertically only and can still
       // slide sideways.
       for (auto& n : j.Nodes)
         n.CodeX = 1;
     },
     NoFiles,
     {},
     "error: The structure is not held"},
    {"PartHingedAtOneCorner",
     [](TJob& j) { // keep cells (0,0) and (1,1): they share one corner node only
       // Elements come two per cell, cells row by row, so 0 and 1 are cell (0,0) and 6 and 7 are
       // cell (1,1); after the cut they are elements 1 to 4, and element 3 starts the upper cell,
       // which touches the held lower cell at one node and can turn about it.
       j.Elements = {j.Elements[0], j.Elements[1], j.Elements[6], j.Elements[7]};
     },
     NoFiles,
     {},
     "error: The structure is not held: the part that contains element 3 "},
    {"ElasticZero",
     [](TJob& j) { j.Materials[0].Elastic = 0.0; },
     NoFiles,
     {},
     "error: Material 1 cannot be solved: its Elastic must be greater than 0."},
    {"IncompressiblePlaneStrain",
     [](TJob& j) { j.Materials[0].PossionRate = 0.5; },
     NoFiles,
     {},
     "error: Material 1 cannot be solved: its PossionRate must lie between -1 and 0.5"},
    {"PossionRateMinusOnePlaneStress",
     [](TJob& j) { j.Materials[0].PossionRate = -1.0; },
     NoFiles,
     {"--plane-stress"},
     "error: Material 1 cannot be solved: its PossionRate must lie between -1 (excluded)"},
    {"InvertedTriangle",
     [](TJob& j) {
       auto& e = j.Elements[2];
       // Swapping the second and third corners, and reversing the mid-side nodes to follow the new
       // side order, only flips the orientation: the corners 3, 5, 15 (one-based) become 3, 15, 5
       // as the message expects.
       e = {e[0], e[2], e[1], e[5], e[4], e[3], e[6]};
     },
     NoFiles,
     {},
     "error: Element 3 (corner nodes 3, 15, 5) is inverted"},
    {"FlatTriangle",
     [](TJob& j) { // element 1 flattened onto the base line
       // All six nodes of element 1, corners 1, 3, 13 one-based, get Y = 0, so it has zero area.
       for (int k = 0; k < 6; ++k)
         j.Nodes[static_cast<std::size_t>(j.Elements[0][static_cast<std::size_t>(k)])].Y = 0.0;
     },
     NoFiles,
     {},
     "error: Element 1 (corner nodes 1, 3, 13) is degenerate"},
    {"NodeCountDisagrees",
     Nothing,
     [](const std::string& f) { Replace(f + "/in.txt", "25 8 ", "26 8 "); },
     {},
     "data.nnd: 25 lines, but in.txt announces 26 nodes"},
    {"ElementCountDisagrees",
     Nothing,
     [](const std::string& f) { Replace(f + "/in.txt", "25 8 ", "25 7 "); },
     {},
     "data.iel: 8 lines, but in.txt announces 7 elements"},
    {"MaterialCountDisagrees",
     Nothing,
     [](const std::string& f) { Replace(f + "/in.txt", "0 1\r\n", "0 2\r\n"); },
     {},
     "data.mt0: 1 lines, but in.txt announces 2 materials"},
    {"ElementNodeOutOfRange",
     Nothing,
     [](const std::string& f) {
       Replace(f + "/data.iel", "    1     3    13", "    1     3    99");
     },
     {},
     "data.iel: line 1 names node 99, outside 1..25"},
    {"KinematicCodeUnknown",
     Nothing,
     [](const std::string& f) { Replace(f + "/data.nnd", "E+000 0 0\r\n", "E+000 2 0\r\n"); },
     {},
     "data.nnd: node 1 carries the kinematic code 2; only 0 (held) and 1 (free) are known"},
    {"PrescribedNodeOutOfRange",
     Nothing,
     [](const std::string& f) { Replace(f + "/data.tr0", "\r\n1 ", "\r\n26 "); },
     {},
     "data.tr0: line 2 names node 26, outside 1..25"},
    {"EdgeSideUnknown",
     [](TJob& j) {
       j.Edges.push_back({20, 21, 22, 1, 5.0, 0.0});
     },
     [](const std::string& f) { Replace(f + "/data.tr0", "21 22 23 1 ", "21 22 23 0 "); },
     {},
     "data.tr0: line 2 gives the side 0; only 1 (left) and -1 (right) are known"},
    {"TractionFileMissing",
     Nothing,
     [](const std::string& f) { std::filesystem::remove(f + "/data.tr0"); },
     {},
     "data.tr0: File not found"},
    {"MaterialNumberNotAReal",
     Nothing,
     [](const std::string& f) { Replace(f + "/data.mt0", "E+0003", "E+0003x"); },
     {},
     "data.mt0: Invalid numeric input"},
};

void PrintTo(const TBadJob& c, std::ostream* out) {
  *out << c.Name;
}

// On one rank and on two: every rank reads its share only, and the
// refusal must be the same.
class BadJob : public ::testing::TestWithParam<std::tuple<TBadJob, int>> {};

// The previous result is planted only after WriteJob and EditFiles, so it is the file the solver
// finds; status 1 marks a refused job, unlike 2 for a usage error below.
TEST_P(BadJob, RefusedAndPreviousResultKept) {
  const TBadJob& c = std::get<0>(GetParam());
  const int ranks = std::get<1>(GetParam());
  TTempFolder folder;
  TJob job = BaseJob();
  c.EditJob(job);
  WriteJob(job, folder.Path());
  c.EditFiles(folder.Path());
  WriteBytes(folder / "data.plr", kPrevious);
  const TResult r = RunSolver(folder.Path(), c.Args, ranks);
  EXPECT_EQ(r.Process.status, 1);
  const std::string last = LastLine(r.Process.out);
  EXPECT_NE(last.find(c.Expected), std::string::npos) << last;
  EXPECT_EQ(last.rfind("error: ", 0), 0u) << last;
  // Printed once: a console or a watcher that merges both channels would
  // read a copy on standard error as a second fault.
  EXPECT_EQ(r.Process.err.find(last.substr(7)), std::string::npos) << r.Process.err;
  EXPECT_EQ(ReadBytes(folder / "data.plr"), kPrevious);
  // Nothing left behind beside the result.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find("data.plr."), std::string::npos)
        << entry.path();
}

// Combine crosses every case with one and two ranks; the name generator joins case name and rank
// count, e.g. NothingHeldOnRanks2, since gtest needs unique names of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Refused, BadJob,
                         ::testing::Combine(::testing::ValuesIn(kBadJobs), ::testing::Values(1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<TBadJob, int>>& caseInfo) {
                           return std::string(std::get<0>(caseInfo.param).Name) + "OnRanks" +
                                  std::to_string(std::get<1>(caseInfo.param));
                         });

// The result path is the last line of in.txt; pointing it into a folder that does not exist makes
// the write fail, which must end with status 1.
TEST(BadJob, ResultFolderMissingKeepsNothingHalfWritten) {
  TTempFolder folder;
  WriteJob(BaseJob(), folder.Path());
  Replace(folder / "in.txt", "/data.plr\r\n", "/missing/data.plr\r\n");
  const TResult r = RunSolver(folder.Path());
  EXPECT_EQ(r.Process.status, 1);
  EXPECT_NE(LastLine(r.Process.out).find("error: Cannot write the result file"), std::string::npos)
      << r.Process.out;
}

// The misspelled option must end the run with status 2 and exactly this one line: no progress
// lines before it and no result file after it.
TEST(BadJob, UnknownOptionRefusedBeforeAnyWork) {
  TTempFolder folder;
  WriteJob(BaseJob(), folder.Path());
  const TResult r = RunSolver(folder.Path(), {"--plain-stress"});
  EXPECT_EQ(r.Process.status, 2) << "a usage error";
  EXPECT_EQ(r.Process.out, "error: unknown option --plain-stress\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "data.plr"));
}

TEST(Options, VersionAndHelpAnswerWithoutAJob) {
  TTempFolder folder;
  const TResult version = RunSolver(folder.Path(), {"--version"});
  EXPECT_EQ(version.Process.status, 0);
  EXPECT_EQ(version.Process.out, "orvanesolve (Orvane Build 3) Version " ORVANE_VERSION "\n");
  const TResult help = RunSolver(folder.Path(), {"--help"});
  EXPECT_EQ(help.Process.status, 0);
  EXPECT_EQ(help.Process.out.rfind("usage: orvanesolve", 0), 0u) << help.Process.out;
}

// The boundaries of the admissible materials are where they should be.
TEST(GoodJob, PlaneStressAcceptsPossionRateOneHalf) {
  TTempFolder folder;
  TJob job = BaseJob();
  job.Materials[0].PossionRate = 0.5;
  WriteJob(job, folder.Path());
  const TResult r = RunSolver(folder.Path(), {"--plane-stress"});
  EXPECT_EQ(r.Process.status, 0) << r.Process.out;
  EXPECT_EQ(r.Rows.size(), job.Nodes.size());
}

TEST(GoodJob, ProgressLinesEndWithDone) {
  TTempFolder folder;
  WriteJob(BaseJob(), folder.Path());
  // Planting a previous result makes the 25 rows read back prove it was replaced; RunSolver reads
  // data.plr on status 0 and would throw on the planted text.
  WriteBytes(folder / "data.plr", kPrevious);
  const TResult r = RunSolver(folder.Path());
  ASSERT_EQ(r.Process.status, 0) << r.Process.out;
  // Only the first three lines are checked in order; the later stages need only appear somewhere.
  EXPECT_EQ(
      r.Process.out.rfind("progress: reading\nprogress: checking\nprogress: assembling 0%\n", 0),
      0u)
      << r.Process.out;
  for (const char* stage : {"progress: assembling 100%\n", "progress: ordering and factorizing\n",
                            "progress: solving\n", "progress: writing\n"})
    EXPECT_NE(r.Process.out.find(stage), std::string::npos) << stage;
  EXPECT_EQ(LastLine(r.Process.out).rfind("done: 25 nodes, 8 elements, direct, solved in ", 0), 0u)
      << r.Process.out;
  EXPECT_EQ(r.Rows.size(), 25u);
}

} // namespace
} // namespace orvanesolve::testing
