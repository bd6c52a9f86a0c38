// orvane-batch section and table on result files written by the test: a
// square of two six-node triangles over [0, 2] x [0, 2] with linear fields.

#include "common/RunProcess.h"
#include "common/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace orvane {
namespace {

using orvane::testing::ReadBytes;
using orvane::testing::RunProcess;
using orvane::testing::TTempFolder;
using orvane::testing::WriteBytes;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// Nodes 1 to 4 are the square's corners, 5, 6, 8 and 9 its mid-sides and 7 its centre, all with
// codes 1 1.
const char* const kNodes = "0 0 1 1\r\n2 0 1 1\r\n2 2 1 1\r\n0 2 1 1\r\n1 0 1 1\r\n"
                           "2 1 1 1\r\n1 1 1 1\r\n1 2 1 1\r\n0 1 1 1\r\n";
// The first six numbers of a line are corner then mid-side nodes: element 1 is (0,0), (2,0),
// (2,2), and element 2 is (0,0), (2,2), (0,2), so the diagonal splits the square.
const char* const kElements = "    1     2     3     5     6     7     1\r\n"
                              "    1     3     4     7     8     9     1\r\n";
// The same coordinates as kNodes, in node order.
const double kXY[9][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 1}};

// p = x, Energy = y, u = x / 100, v = -y / 100, sx = x, sy = 2 y, txy = 1/2,
// sz = 0.3 (x + 2 y); the stub solver's files carry p and Energy only.
std::string Results(bool eight) {
  std::string text;
  for (const auto& p : kXY) {
    const double x = p[0], y = p[1];
    // std::to_string prints six decimals, so x = 2 is written as "2.000000".
    text += std::to_string(x) + " " + std::to_string(y);
    // The eight-column form adds u, v, sx, sy, txy and sz after p and Energy.
    if (eight)
      for (const double v : {x / 100, -y / 100, x, 2 * y, 0.5, 0.3 * (x + 2 * y)})
        text += " " + std::to_string(v);
    text += "\r\n";
  }
  return text;
}

class ResultCommands : public ::testing::Test {
protected:
  // Every test starts from the full eight-column result, and tests that need the two-column form
  // overwrite it.
  ResultCommands() {
    for (const char* sub : {"in", "out", "Analyze"})
      fs::create_directory(work_.Path() / sub);
    WriteBytes(work_ / "in/data.nnd", kNodes);
    WriteBytes(work_ / "in/data.iel", kElements);
    WriteBytes(work_ / "out/data.plr", Results(true));
  }
  std::string Work() const { return work_.Path().string(); }
  orvane::testing::TProcessResult Batch(std::vector<std::string> args,
                                        const std::string& cwd = {}) {
    return RunProcess(ORVANE_BATCH, args, cwd);
  }

  TTempFolder work_;
};

TEST_F(ResultCommands, SectionOfOneQuantity) {
  // y = 1 from x = -1 to 3: five evenly spaced points, of which the first
  // and last lie outside; the sides it crosses fall on the others.
  const auto r =
      Batch({"section", Work(), "-1", "1", "3", "1", "--points", "5", "--quantity", "stress-y"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "distance,x,y,stress-y\r\n"
                   "0,-1,1,\r\n"
                   "1,0,1,2\r\n"
                   "2,1,1,2\r\n"
                   "3,2,1,2\r\n"
                   "4,3,1,\r\n");
}

TEST_F(ResultCommands, SectionOfEveryQuantityFromARelativeWorkFolder) {
  // Run from the work folder's parent, naming it by its last part alone.
  const std::string parent = work_.Path().parent_path().string();
  const std::string name = work_.Path().filename().string();
  // Without --points or --quantity, every quantity is written at 200 points.
  const auto r = Batch({"section", name, "0.5", "0", "0.5", "2"}, parent);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("distance,x,y,pressure,energy,displacement,x-displacement,"
                                "y-displacement,stress-x,stress-y,shear-stress-xy,von-mises,"
                                "major-principal,minor-principal,max-shear\r\n"));
  // 200 points by default, and the crossing of the diagonal at y = 0.5.
  const std::size_t rows = static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n'));
  // A header, 200 evenly spaced rows, and one extra row where the line crosses the shared
  // diagonal.
  EXPECT_EQ(rows, 1u + 200u + 1u);
  // At (0.5, 0.5), 0.5 from the start, p = x = 0.5 and Energy = y = 0.5.
  EXPECT_THAT(r.out, HasSubstr("\r\n0.5,0.5,0.5,0.5,0.5,"));
  // The top end: sx 0.5, sy 4, txy 0.5: Mohr's circle has its centre at
  // 2.25 and the radius sqrt(1.75^2 + 0.5^2).
  const std::size_t last = r.out.rfind("\r\n", r.out.size() - 3) + 2;
  const std::string row = r.out.substr(last, r.out.size() - 2 - last);
  std::vector<double> cells;
  // stod stops at each comma, and from then skips it. The loop ends once from passes the row's
  // end.
  for (std::size_t from = 0; from <= row.size();) {
    std::size_t used = 0;
    cells.push_back(std::stod(row.substr(from), &used));
    from += used + 1; // and the comma
  }
  ASSERT_EQ(cells.size(), 15u);
  EXPECT_EQ(cells[0], 2.0);
  EXPECT_EQ(cells[2], 2.0);
  // At x = 0.5, y = 2: sx 0.5 and sy 4 give the centre 2.25 and a half-difference of 1.75, and
  // 0.25 is txy squared. The expected cells are major = centre + radius, minor = centre - radius
  // and max shear = radius.
  const double radius = std::sqrt(1.75 * 1.75 + 0.25);
  EXPECT_NEAR(cells[12], 2.25 + radius, 1e-14);
  EXPECT_NEAR(cells[13], 2.25 - radius, 1e-14);
  EXPECT_NEAR(cells[14], radius, 1e-14);

  // The stub solver's two columns: every quantity they carry.
  WriteBytes(work_ / "out/data.plr", Results(false));
  // Two points give only the ends, 2 sqrt 2 = 2.8284271247461903 apart, and only the two
  // quantities this file carries.
  const auto stub = Batch({"section", Work(), "0", "0", "2", "2", "--points", "2"});
  ASSERT_EQ(stub.status, 0) << stub.err;
  EXPECT_EQ(stub.out, "distance,x,y,pressure,energy\r\n0,0,0,0,0\r\n"
                      "2.8284271247461903,2,2,2,2\r\n");
}

TEST_F(ResultCommands, SectionRefusals) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {"a comma for a point",
       {"1,5", "0", "1", "2"},
       2,
       "section: X1 must be a number, not \"1,5\""},
      {"a word", {"0", "0", "two", "2"}, 2, "section: X2 must be a number"},
      {"an unknown quantity",
       {"0", "0", "1", "1", "--quantity", "Stress"},
       2,
       "section: unknown quantity \"Stress\"; one of pressure|energy|"},
      {"one point", {"0", "0", "1", "1", "--points", "1"}, 2, "--points must be an integer"},
      {"points not a number", {"0", "0", "1", "1", "--points", "2.5"}, 2, "--points must be"},
      {"an option without its value", {"0", "0", "1", "1", "--points"}, 2, "usage:"},
      {"an unknown option", {"0", "0", "1", "1", "--all", "x"}, 2, "usage:"},
      {"too few ends", {"0", "0", "1"}, 2, "usage:"},
      {"outside", {"3", "0", "3", "2"}, 1, "orvane-batch: The line does not cross the mesh\n"},
      {"no length", {"1", "1", "1", "1"}, 1, "The two ends of the line are the same point"},
  };
  // Each case's arguments follow "section WORKDIR". Malformed arguments give status 2, and a line
  // the mesh cannot sample gives status 1.
  for (const auto& c : cases) {
    std::vector<std::string> args{"section", Work()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = Batch(args);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
  }
}

TEST_F(ResultCommands, NoResultsOrTooFewColumns) {
  WriteBytes(work_ / "out/data.plr", Results(false));
  // A stress quantity cannot be drawn from the two-column result, so the run fails with status 1.
  const auto stress = Batch({"section", Work(), "0", "0", "1", "1", "--quantity", "max-shear"});
  EXPECT_EQ(stress.status, 1);
  EXPECT_THAT(stress.err, StartsWith("orvane-batch: "));
  EXPECT_EQ(stress.out, "");

  fs::remove(work_ / "out/data.plr");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"section", Work(), "0", "0", "1", "1"},
        std::vector<std::string>{"table", Work(), work_ / "t.csv"}}) {
    const auto r = Batch(args);
    EXPECT_EQ(r.status, 1) << args[0];
    // Both commands name the whole path of the missing result file, and table creates no output
    // file.
    EXPECT_EQ(r.err, "orvane-batch: " + (work_ / "out/data.plr") + ": File not found\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(work_ / "t.csv"));
}

TEST_F(ResultCommands, TableOfNodesAndCentres) {
  const std::string out = work_ / "table.csv";
  const auto r = Batch({"table", Work(), out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, out + " nodes 9\n");
  const std::string table = ReadBytes(out);
  // One row per node: its number, x, y, then every result column. Node 2 at (2, 0) gives u = 0.02
  // and v printed as -0.
  EXPECT_THAT(table, StartsWith("node,x,y,p,Energy,u,v,sx,sy,txy,sz\r\n"
                                "1,0,0,0,0,0,-0,0,0,0.5,0\r\n"
                                "2,2,0,2,0,0.02,-0,2,0,0.5,0.6\r\n"));
  // A header plus nine node rows.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 10);

  // Relative, with the centres: the centroid of element 1 is (4/3, 2/3).
  const std::string parent = work_.Path().parent_path().string();
  const std::string name = work_.Path().filename().string();
  // --centres adds a row per element centre. Node rows leave the element cell empty and centre
  // rows leave the node cell empty, as node 9 at (0, 1) and element 1's centroid ((0+2+2)/3,
  // (0+0+2)/3) show.
  const auto c = Batch({"table", name, name + "/centres.csv", "--centres"}, parent);
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.out, name + "/centres.csv nodes 9 centres 2\n");
  const std::string centres = ReadBytes(work_ / "centres.csv");
  EXPECT_THAT(centres, StartsWith("node,element,x,y,p,Energy,"));
  EXPECT_THAT(centres, HasSubstr("\r\n9,,0,1,0,1,"));
  EXPECT_THAT(centres, HasSubstr("\r\n,1,1.3333333333333333,0.6666666666666666,"));

  // A missing output path, the spelling --centers, or an extra argument each gives status 2 and
  // the table usage line.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"table", Work()},
        std::vector<std::string>{"table", Work(), out, "--centers"},
        std::vector<std::string>{"table", Work(), out, "--centres", "x"}}) {
    const auto bad = Batch(args);
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("orvane-batch table WORKDIR OUT.csv [--centres]"));
  }
}

} // namespace
} // namespace orvane
