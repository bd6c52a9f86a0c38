// stubsolver on a fuzzed run description.
//
// Checks besides the sanitizers:
// - ReadRunDescription takes the same node count and result path, or fails
//   with the same text, as Orvane's own token reader does under the rules
//   that both follow;
// - only EInOutError leaves it;
// - when the result path names a file in the scratch folder (or is empty:
//   the console), the whole run goes ahead: status 0 gives exactly max(N, 0)
//   lines of two two-decimal values in [0, 1]; status 1 gives a report that
//   carries the failure text; the previous result file stays unchanged
//   unless it is the one named, and no other file appears.

#include "FuzzSupport.h"

#include "model/InOutError.h"
#include "model/TextReader.h"
#include "stubsolver/InOutError.h"
#include "stubsolver/StubSolver.h"
#include "stubsolver/TextInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using orvane::fuzz::Fail;

constexpr std::int32_t kMaxLinesToWrite = 2000;
const std::string kPreviousResult = "0.25 0.50\r\n0.75 1.00\r\n";

struct TReference {
  std::int32_t nodeCount = 0;
  std::string resultPath;
  std::string failure; // empty when the reading succeeds
};

// The run description read with Orvane's reader: six integers, the rest of
// the line, five lines.
TReference ReadWithOrvaneReader(const std::string& bytes) {
  TReference r;
  try {
    orvane::TTextReader in = orvane::TTextReader::FromBytes(bytes);
    for (int k = 0; k < 6; ++k) {
      const std::int32_t value = in.ReadInteger();
      if (k == 0)
        r.nodeCount = value;
    }
    in.SkipLine();
    for (int k = 0; k < 5; ++k)
      r.resultPath = in.ReadLine();
  } catch (const orvane::EInOutError& e) {
    r.failure = e.what();
  }
  return r;
}

bool IsResultLine(std::string_view line) {
  // d.dd d.dd CR LF, each value 0.00 to 1.00.
  if (line.size() != 11 || line[4] != ' ' || line.substr(9) != "\r\n")
    return false;
  for (const std::size_t at : {std::size_t{0}, std::size_t{5}}) {
    const std::string_view v = line.substr(at, 4);
    if (v[1] != '.' || !std::isdigit(static_cast<unsigned char>(v[2])) ||
        !std::isdigit(static_cast<unsigned char>(v[3])))
      return false;
    if (!(v[0] == '0' || (v[0] == '1' && v.substr(2) == "00")))
      return false;
  }
  return true;
}

void CheckResultLines(const std::string& text, std::int32_t count, const char* where) {
  const std::size_t expected = static_cast<std::size_t>(std::max(count, 0));
  if (text.size() != 11 * expected)
    Fail(std::string("the ") + where + " holds " + std::to_string(text.size()) + " bytes for " +
         std::to_string(expected) + " lines");
  for (std::size_t k = 0; k < expected; ++k)
    if (!IsResultLine(std::string_view(text).substr(11 * k, 11)))
      Fail(std::string("line ") + std::to_string(k + 1) + " of the " + where +
           " is not a result line");
}

std::string ReadFd(int fd) {
  std::string text;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0)
      break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::string ReadFile(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return "<missing>";
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    text.append(buffer, got);
  std::fclose(f);
  return text;
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

bool StaysInScratch(const std::string& path) {
  // The program opens the name up to its first NUL byte.
  const std::string name = path.substr(0, path.find('\0'));
  return name.find('/') == std::string::npos && name != "." && name != "..";
}

void RunWholeSolver(const TReference& expected, const std::string& runDescription) {
  const std::string& scratch = orvane::fuzz::ScratchDir();
  const std::string previousPath = scratch + "/data.plr";
  orvane::fuzz::PutFile(previousPath, kPreviousResult);
  const int console = ::memfd_create("console", MFD_CLOEXEC);
  if (console < 0)
    Fail(std::string("memfd_create: ") + std::strerror(errno));
  // Result paths are relative to the working folder, as in the solver's own
  // folder; the fuzzer's own relative paths need the old one back. (A crash
  // in between leaves its input where -artifact_prefix says, or in the
  // scratch folder.)
  const std::string workingFolder = std::filesystem::current_path().string();
  if (::chdir(scratch.c_str()) != 0)
    Fail(std::string("chdir: ") + std::strerror(errno));
  const auto fixedTime = [] { return stubsolver::TTimeOfDay{12, 34, 56, 789}; };
  const int status = stubsolver::RunStubSolver(runDescription, fixedTime, console);
  if (::chdir(workingFolder.c_str()) != 0)
    Fail(std::string("chdir back: ") + std::strerror(errno));
  const std::string consoleText = ReadFd(console);
  ::close(console);

  const std::string name = expected.resultPath.substr(0, expected.resultPath.find('\0'));
  const bool toConsole = name.empty();
  const bool namesPrevious = name == "data.plr";
  if (status == 0) {
    if (toConsole)
      CheckResultLines(consoleText, expected.nodeCount, "console");
    else
      CheckResultLines(ReadFile(scratch + "/" + name), expected.nodeCount, "result file");
  } else if (status == 1) {
    bool named = false;
    for (const char* text :
         {stubsolver::kFileNotFound, stubsolver::kFileAccessDenied,
          stubsolver::kInvalidNumericInput, stubsolver::kDiskFull, stubsolver::kInvalidFilename})
      named = named || consoleText.find(text) != std::string::npos;
    if (!named)
      Fail("a failed run reported no failure text: " + consoleText);
  } else {
    Fail("stubsolver ended with status " + std::to_string(status));
  }
  if (!namesPrevious && ReadFile(previousPath) != kPreviousResult)
    Fail("the previous result file changed");
  for (const std::string& file : Names(scratch)) {
    if (file == "in.txt" || file == "data.plr")
      continue;
    if (toConsole || file != name)
      Fail("stubsolver left the unexpected file " + file);
    std::filesystem::remove(scratch + "/" + file);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const TReference expected = ReadWithOrvaneReader(bytes);

  stubsolver::TRunDescription run;
  std::string failure;
  try {
    stubsolver::TTextInput input = stubsolver::TTextInput::FromBytes(bytes, "in.txt");
    run = stubsolver::ReadRunDescription(input);
  } catch (const stubsolver::EInOutError& e) {
    failure = e.what();
  }
  if (failure != expected.failure)
    Fail("the readers disagree on failing: stubsolver \"" + failure + "\", Orvane \"" +
         expected.failure + "\"");
  if (failure.empty() &&
      (run.nodeCount != expected.nodeCount || run.resultPath != expected.resultPath))
    Fail("the readers disagree: node count " + std::to_string(run.nodeCount) + " against " +
         std::to_string(expected.nodeCount) + ", or the result path");

  if (failure.empty() && (!StaysInScratch(run.resultPath) || run.nodeCount > kMaxLinesToWrite))
    return 0;
  const std::string path = orvane::fuzz::ScratchDir() + "/in.txt";
  orvane::fuzz::PutFile(path, bytes);
  RunWholeSolver(expected, path);
  return 0;
}
