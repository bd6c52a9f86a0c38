/*
 * Writes and reads the strength file. StrFileText writes one line per material. ParseStrengths
 * cuts the bytes at a Ctrl-Z, splits them into lines, breaks each line into tokens with Fields and
 * converts each non-blank line with StrengthOfLine; any fault raises EProjectError naming the path
 * and the line counted from 1. ReadStrFile joins them to the model, so m.Materials must already be
 * read when it is called.
 */
#include "StrengthFile.h"

#include "InOutError.h"
#include "NumberText.h"
#include "TextReader.h"
#include "TextWriter.h"

#include <string_view>
#include <sys/stat.h>

namespace orvane {

namespace {

constexpr char kCtrlZ = 26;
// A token longer than this is cut in the message: it is not a number anyway.
constexpr std::size_t kShownTokenLength = 40;

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw EProjectError(path + ": " + what);
}

std::string Str(std::size_t v) {
  return std::to_string(v);
}

// Gives the tail of a count message: Materials(1) is "1 material, one line" and Materials(3) is "3
// materials, one line each".
std::string Materials(std::size_t count) {
  return Str(count) + (count == 1 ? " material, one line" : " materials, one line each");
}

// A 50-character token is shown as its first 40 characters followed by "...".
std::string Shown(std::string_view token) {
  return token.size() <= kShownTokenLength
             ? std::string(token)
             : std::string(token.substr(0, kShownTokenLength)) + "...";
}

// The tokens of one line: runs of characters above code 32, as every
// reader of the project takes them.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  // For " 1\t2.5 " the result is "1" then "2.5": each pass skips blanks, then takes one run of
  // characters above code 32.
  while (pos < line.size()) {
    while (pos < line.size() && static_cast<unsigned char>(line[pos]) <= 32)
      ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && static_cast<unsigned char>(line[pos]) > 32)
      ++pos;
    // Without this check, trailing blanks would add an empty field.
    if (pos > start)
      fields.push_back(line.substr(start, pos - start));
  }
  return fields;
}

double RealField(std::string_view token, const char* name, const std::string& path,
                 std::size_t line) {
  double value = 0.0;
  if (!ParseReal(token, value))
    Refuse(path, "line " + Str(line) + " gives the " + name + " " + Shown(token) +
                     ", which is not a number");
  return value;
}

// The checks run in order (field count, Model integer, Model range, then the three reals), so only
// the first fault on a line is reported.
TStrength StrengthOfLine(const std::vector<std::string_view>& fields, const std::string& path,
                         std::size_t line) {
  if (fields.size() != 4)
    Refuse(path, "line " + Str(line) + " holds " + Str(fields.size()) +
                     " fields; it needs 4: Model Cohesion FrictionAngle DilatancyAngle");
  TStrength s;
  if (!ParseInteger(fields[0], s.Model))
    Refuse(path, "line " + Str(line) + " gives the Model " + Shown(fields[0]) +
                     ", which is not an integer");
  // Any other Model would be dropped by the next save, which writes the
  // file only for a Mohr-Coulomb material.
  if (s.Model != 0 && s.Model != 1)
    Refuse(path, "line " + Str(line) + " gives the Model " + Shown(fields[0]) +
                     "; it must be 0 (linear elastic) or 1 (Mohr-Coulomb)");
  s.Cohesion = RealField(fields[1], "Cohesion", path, line);
  s.FrictionAngle = RealField(fields[2], "FrictionAngle", path, line);
  s.DilatancyAngle = RealField(fields[3], "DilatancyAngle", path, line);
  return s;
}

// This only tests whether stat succeeds; a folder also counts as present, and reading it then
// raises EInOutError.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

} // namespace

// Every material gets a line, elastic ones too, so line k always belongs to material k.
std::string StrFileText(const TModel& m) {
  std::string out;
  for (std::size_t k = 0; k < m.Materials.size(); ++k) {
    const TStrength s = StrengthOf(m, k);
    AppendInteger(out, s.Model);
    for (const double v : {s.Cohesion, s.FrictionAngle, s.DilatancyAngle}) {
      out += ' ';
      AppendRealField(out, v);
    }
    out += kLineEnd;
  }
  return out;
}

std::vector<TStrength> ParseStrengths(const std::string& bytes, const std::string& path,
                                      std::size_t materialCount) {
  std::string_view rest(bytes);
  if (const auto end = rest.find(kCtrlZ); end != std::string_view::npos)
    rest = rest.substr(0, end);
  std::vector<TStrength> strengths;
  strengths.reserve(materialCount);
  // Blank lines are counted as well, so each message gives the line number as it stands in the
  // file.
  std::size_t line = 0;
  while (!rest.empty()) {
    ++line;
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view text = rest.substr(0, end);
    if (end == std::string_view::npos)
      rest = {};
    else
      rest.remove_prefix(rest.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.empty())
      continue;
    // A surplus line is refused before it is parsed, so its own contents never produce the
    // message.
    if (strengths.size() == materialCount)
      Refuse(path,
             "line " + Str(line) + " has no material: the project has " + Materials(materialCount));
    strengths.push_back(StrengthOfLine(fields, path, line));
  }
  if (strengths.size() != materialCount)
    Refuse(path, (strengths.empty() ? std::string("it holds no line")
                                    : "it ends after line " + Str(line)) +
                     ", but the project has " + Materials(materialCount));
  return strengths;
}

void ReadStrFile(TModel& m, const std::string& basePath) {
  const std::string path = basePath + kStrengthExtension;
  if (!FileExists(path)) {
    // Puts one value-initialised TStrength in for each material.
    m.Strengths.assign(m.Materials.size(), TStrength{});
    return;
  }
  // FromFile holds the whole text, so Bytes() does not raise here; a read failure raises
  // EInOutError.
  m.Strengths = ParseStrengths(TTextReader::FromFile(path).Bytes(), path, m.Materials.size());
}

} // namespace orvane
