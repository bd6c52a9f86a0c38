/*
 * Picks the figures out of the solver's closing "done: " line. Clauses strips the line end and the
 * lead and cuts the rest at ", ". The parsers find clauses by their lead or tail and walk each
 * with Take and Word, checking numbers with Real and Count but keeping them as text. A clause out
 * of shape makes the whole line count as not a done line.
 */
#include "analysis/SolverDoneLine.h"

#include "analysis/SolverProgress.h"
#include "model/NumberText.h"

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

// The clauses of a done line after "done: ", split at ", ".
std::optional<std::vector<std::string_view>> Clauses(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  if (!line.starts_with(kDoneLead))
    return std::nullopt;
  line.remove_prefix(kDoneLead.size());
  std::vector<std::string_view> clauses;
  // E.g. "a, b, c" gives three clauses; the text after the last ", " is always pushed, so a line
  // with no comma still yields one clause.
  for (std::size_t cut = line.find(", "); cut != std::string_view::npos; cut = line.find(", ")) {
    clauses.push_back(line.substr(0, cut));
    line.remove_prefix(cut + 2);
  }
  clauses.push_back(line);
  return clauses;
}

// Takes `lead` off the front of `text`; false when it is not there.
bool Take(std::string_view& text, std::string_view lead) {
  if (!text.starts_with(lead))
    return false;
  text.remove_prefix(lead.size());
  return true;
}

// The word up to the next blank (or the end), taken off `text`.
std::string_view Word(std::string_view& text) {
  // find gives npos when there is no blank, which min turns into the whole text.
  const std::size_t end = std::min(text.find(' '), text.size());
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

bool Real(std::string_view word) {
  double value = 0.0;
  return ParseReal(word, value);
}

bool Count(std::string_view word, std::int32_t& value) {
  return ParseInteger(word, value) && value >= 0;
}

// Returns the first clause with that lead, as a pointer into `clauses` that is valid only while
// that vector lives.
const std::string_view* Starting(const std::vector<std::string_view>& clauses,
                                 std::string_view lead) {
  for (const std::string_view& c : clauses)
    if (c.starts_with(lead))
      return &c;
  return nullptr;
}

} // namespace

std::optional<TPlasticSolveEnd> ParsePlasticSolveEnd(std::string_view line) {
  const auto clauses = Clauses(line);
  if (!clauses)
    return std::nullopt;
  const std::string_view* load = Starting(*clauses, "load factor ");
  const std::string_view* yielded = nullptr;
  // Unlike Starting, this loop lets the last matching clause win.
  for (const std::string_view& c : *clauses)
    if (c.ends_with(" integration points yielded"))
      yielded = &c;
  if (load == nullptr || yielded == nullptr)
    return std::nullopt;
  TPlasticSolveEnd end;
  std::string_view text = *load;
  Take(text, "load factor ");
  const std::string_view factor = Word(text);
  // E.g. "load factor 1.2 reached in 10 steps" keeps "1.2" and sets Steps to 10; nothing may
  // follow " steps".
  if (!Real(factor) || !Take(text, " reached in ") || !Count(Word(text), end.Steps) ||
      text != " steps")
    return std::nullopt;
  end.LoadFactor = factor;
  text = *yielded;
  if (!Count(Word(text), end.Yielded) || !Take(text, " of ") ||
      !Count(Word(text), end.IntegrationPoints) || text != " integration points yielded")
    return std::nullopt;
  return end;
}

std::optional<TSafetyRunEnd> ParseSafetyRunEnd(std::string_view line) {
  const auto clauses = Clauses(line);
  if (!clauses || clauses->empty())
    return std::nullopt;
  std::string_view text = clauses->front();
  if (!Take(text, "factor of safety "))
    return std::nullopt;
  TSafetyRunEnd end;
  const std::string_view factor = Word(text);
  // The first clause must be exactly "factor of safety F", with nothing after F.
  if (!Real(factor) || !text.empty())
    return std::nullopt;
  end.Factor = factor;
  // The bracket is optional; without it both ends stay empty strings.
  if (const std::string_view* bracket = Starting(*clauses, "bracket ")) {
    text = *bracket;
    Take(text, "bracket ");
    const std::string_view low = Word(text);
    Take(text, " ");
    const std::string_view high = Word(text);
    if (!Real(low) || !Real(high) || !text.empty())
      return std::nullopt;
    end.BracketLow = low;
    end.BracketHigh = high;
  }
  // Trials stays 0 when no clause ends in " trials"; each clause that does must be exactly "N
  // trials".
  for (const std::string_view& c : *clauses)
    if (c.ends_with(" trials")) {
      text = c;
      if (!Count(Word(text), end.Trials) || text != " trials")
        return std::nullopt;
    }
  return end;
}

} // namespace orvane
