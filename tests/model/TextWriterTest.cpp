// The one writer of files: in place, or through a temporary file beside the
// target that replaces it only when whole; gathered or through the buffer.

#include "model/TextWriter.h"
#include "common/ModelFixtures.h"
#include "model/InOutError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;
using TWay = TBufferedFile::TWay;

// The names are sorted, so the comparison does not depend on directory order. The tests use it to
// show no temporary file is left beside the target.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Lines that run past the buffer's spill size, so the file is written in
// several pieces.
std::string ManyLines() {
  // Adds lines until the text reaches 3 << 20 = 3145728 bytes, each line ending in CR LF.
  std::string text;
  for (int i = 0; text.size() < (std::size_t{3} << 20); ++i)
    text += "line " + std::to_string(i) + "\r\n";
  return text;
}

void WriteBuffered(const std::string& path, TWay way, const std::string& text) {
  TBufferedFile file(path, way);
  for (std::size_t at = 0; at < text.size();) {
    // Each Put gets one line including its CR LF, so the file is written through many small puts.
    // This relies on every line of the text ending in a LF.
    const std::size_t end = text.find('\n', at) + 1;
    file.Put(std::string_view(text).substr(at, end - at));
    at = end;
  }
  // Close is called explicitly. ReplacingKeepsTheOldFileUntilClosed shows that without it a
  // replacing write never reaches the target.
  file.Close();
}

TEST(BufferedFile, WritesEveryLineInBothWaysAndLeavesOnlyTheFile) {
  const std::string text = ManyLines();
  // Each way gets a fresh folder with a short old file, which the 3 MiB text must wholly replace.
  for (const TWay way : {TWay::InPlace, TWay::Replacing}) {
    TTempFolder folder;
    WriteBytes(folder.Path() / "data.plr", "old\r\n");
    WriteBuffered((folder / "data.plr"), way, text);
    EXPECT_EQ(ReadBytes(folder.Path() / "data.plr"), text);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"data.plr"});
  }
}

TEST(BufferedFile, ReplacingKeepsTheOldFileUntilClosed) {
  TTempFolder folder;
  WriteBytes(folder.Path() / "data.plr", "old\r\n");
  {
    TBufferedFile file((folder / "data.plr"), TWay::Replacing);
    file.Put("new\r\n");
    // While the replacing writer is still open, readers of the target still see the old bytes.
    EXPECT_EQ(ReadBytes(folder.Path() / "data.plr"), "old\r\n");
    // Left without Close, as when a write fails half-way.
  }
  // Destroyed without Close: the old content stays and the temporary file is gone, as the next
  // check of the folder shows.
  EXPECT_EQ(ReadBytes(folder.Path() / "data.plr"), "old\r\n");
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"data.plr"});
}

TEST(BufferedFile, ReplacingGivesTheFileTheUsualPermissions) {
  TTempFolder folder;
  WriteBuffered((folder / "data.plr"), TWay::Replacing, "1 2\r\n");
  const fs::perms perms = fs::status(folder.Path() / "data.plr").permissions();
  EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
  EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
  // umask can only be read by setting it, so it is set to 0 and the old mask restored at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // Group read is expected only when the umask clears neither group nor other read, that is when
  // mask & 044 is 0.
  if ((mask & 044) == 0) {
    EXPECT_NE(perms & fs::perms::group_read, fs::perms::none) << "not private to its owner";
  }
}

TEST(BufferedFile, AMissingFolderIsAnInvalidFilenameInBothWays) {
  for (const TWay way : {TWay::InPlace, TWay::Replacing}) {
    TTempFolder folder;
    // The same missing-folder path must fail in both ways, with the same message and the path as
    // given.
    const std::string path = (folder / "missing/data.plr");
    try {
      TBufferedFile file(path, way);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_EQ(std::string(error.what()), kInvalidFilename);
      EXPECT_EQ(error.Path(), path);
    }
  }
}

} // namespace
} // namespace orvane
