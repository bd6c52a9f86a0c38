/*
 * Formats the strength-reduction search as text and writes it to safety.txt beside the result file
 * through a replacing buffered file, or removes that file. The text is a header, one line per
 * trial, then the factor and its bracket.
 */
#include "solver/SafetyFile.h"

#include "model/InOutError.h"
#include "model/NumberText.h"
#include "model/TextWriter.h"
#include "solver/SolverError.h"

#include <filesystem>
#include <system_error>

namespace orvanesolve {

std::string SafetyText(const TSafetySearch& search) {
  std::string out = "F converged steps newton_iterations largest_displacement";
  out += orvane::kLineEnd;
  for (const TTrial& t : search.Trials) {
    out += ShortReal(t.Factor);
    // The spaces around yes and no also separate the factor from the step count.
    out += t.Converged ? " yes " : " no ";
    orvane::AppendInteger(out, t.Steps);
    out += ' ';
    orvane::AppendInteger(out, t.Iterations);
    out += ' ';
    out += ShortReal(t.LargestDisplacement);
    out += orvane::kLineEnd;
  }
  out += "factor_of_safety " + ShortReal(search.Lower);
  out += orvane::kLineEnd;
  out += "bracket " + ShortReal(search.Lower) + " " + ShortReal(search.Upper);
  out += orvane::kLineEnd;
  return out;
}

std::string SafetyFilePath(const std::string& resultFile) {
  // A bare file name has an empty parent, which gives the relative path safety.txt.
  return (std::filesystem::path(resultFile).parent_path() / "safety.txt").string();
}

void WriteSafetyFile(const std::string& path, const TSafetySearch& search) {
  try {
    orvane::TBufferedFile file(path, orvane::TBufferedFile::TWay::Replacing);
    file.Put(SafetyText(search));
    file.Close();
  } catch (const orvane::EInOutError& error) {
    throw ESolverError("Cannot write " + path + ": " + error.what());
  }
}

void RemoveSafetyFile(const std::string& resultFile) {
  std::error_code ignored;
  // The error_code overload reports a failed or missing removal through `ignored` instead of
  // throwing.
  std::filesystem::remove(SafetyFilePath(resultFile), ignored);
}

} // namespace orvanesolve
