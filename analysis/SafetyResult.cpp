/*
 * Reads safety.txt and decides whether its factor still goes with the result file. ReadSafetyFile
 * turns the file into LF-ended text for ParseSafetyText. ParseSafetyText splits each line into
 * words and checks them against the header, trial, factor_of_safety and bracket forms through
 * TSafetyParser, whose line counter names the place of any refusal. FactorOfSafetyFor compares
 * file times before reading and turns every failure into no factor.
 */
#include "analysis/SafetyResult.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextReader.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace orvane {

namespace {

// Splits at runs of blanks, tabs and CRs, so a CR left from a CR LF line end never joins the last
// word; an all-blank line gives no words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
      ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

class TSafetyParser {
public:
  explicit TSafetyParser(const std::string& path) : path_(path) {}

  // Each refusal names the file and the line last counted by NextLine.
  [[noreturn]] void Refuse(const std::string& what) const {
    throw EProjectError(path_ + ": line " + std::to_string(line_) + ": " + what);
  }
  void NextLine() { ++line_; }

  double Real(std::string_view word) const {
    double value = 0.0;
    if (!ParseReal(word, value))
      Refuse("\"" + std::string(word) + "\" is not a number");
    return value;
  }
  // A negative number is refused as well as a non-integer.
  std::int32_t Count(std::string_view word) const {
    std::int32_t value = 0;
    if (!ParseInteger(word, value) || value < 0)
      Refuse("\"" + std::string(word) + "\" is not a count");
    return value;
  }

private:
  const std::string& path_;
  std::int32_t line_ = 0;
};

} // namespace

std::string SafetyFileFor(const TAnalysisPaths& paths) {
  return (std::filesystem::path(paths.ResultFile).parent_path() / kSafetyFileName).string();
}

TSafetyResult ParseSafetyText(const std::string& text, const std::string& path) {
  TSafetyParser parser(path);
  TSafetyResult result;
  // Each flag refuses a second occurrence, and once the factor or the bracket is seen no further
  // trial line is accepted.
  bool header = false, factor = false, bracket = false;
  std::size_t start = 0;
  while (start < text.size()) {
    // Blank lines are counted too, so the line named in a refusal is the file's own line.
    parser.NextLine();
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    const std::vector<std::string_view> words =
        Words(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (words.empty())
      continue;
    if (!header) {
      // The header is compared word by word, so its spacing may differ from kSafetyHeader.
      if (Words(kSafetyHeader) != words)
        parser.Refuse(std::string("the first line must be \"") + kSafetyHeader + "\"");
      header = true;
    } else if (words[0] == "factor_of_safety") {
      if (factor || words.size() != 2)
        parser.Refuse("expected one \"factor_of_safety F\"");
      result.Factor = parser.Real(words[1]);
      factor = true;
    } else if (words[0] == "bracket") {
      if (bracket || words.size() != 3)
        parser.Refuse("expected one \"bracket LOW HIGH\"");
      result.BracketLow = parser.Real(words[1]);
      result.BracketHigh = parser.Real(words[2]);
      // Written as a negated <=, so a NaN at either end is refused as well.
      if (!(result.BracketLow <= result.BracketHigh))
        parser.Refuse("the bracket's low end lies above its high end");
      bracket = true;
    } else {
      if (factor || bracket)
        parser.Refuse("a trial after the factor of safety");
      if (words.size() != 5 || (words[1] != "yes" && words[1] != "no"))
        parser.Refuse("expected \"F yes|no steps newton_iterations largest_displacement\"");
      result.Trials.push_back({parser.Real(words[0]), words[1] == "yes", parser.Count(words[2]),
                               parser.Count(words[3]), parser.Real(words[4])});
    }
  }
  // Faults found only at the end are reported against the line after the last one.
  parser.NextLine();
  if (!factor || !bracket)
    parser.Refuse(factor ? "no bracket" : "no factor_of_safety");
  // Compared exactly: a factor of 1.39 with a bracket of 1.39 1.40 passes, while 1.38 does not.
  if (result.Factor != result.BracketLow)
    parser.Refuse("the factor of safety is not the bracket's low end");
  return result;
}

TSafetyResult ReadSafetyFile(const std::string& path) {
  // The reader ends a line at CR, with or without the LF after it.
  TTextReader reader = TTextReader::FromFile(path);
  std::string text;
  while (!reader.AtEnd()) {
    text += reader.ReadLine();
    text += '\n';
  }
  return ParseSafetyText(text, path);
}

std::optional<double> FactorOfSafetyFor(const TAnalysisPaths& paths) {
  const std::string safety = SafetyFileFor(paths);
  std::error_code error;
  const auto safetyTime = std::filesystem::last_write_time(safety, error);
  if (error)
    return std::nullopt;
  const auto resultTime = std::filesystem::last_write_time(paths.ResultFile, error);
  // Equal times count as belonging together; only a strictly older safety.txt is set aside.
  if (error || safetyTime < resultTime)
    return std::nullopt;
  // A factor that cannot be read is not shown; the result itself still is.
  try {
    return ReadSafetyFile(safety).Factor;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

} // namespace orvane
