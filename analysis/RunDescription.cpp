/*
 * Writes the solver's run description: a first line of node count, element count, fixed format
 * constants and material count, then the five file paths one per line. The whole text is built in
 * memory and written in one call.
 */
#include "RunDescription.h"

#include "model/NumberText.h"
#include "model/TextWriter.h"

namespace orvane {

void WriteRunDescription(const TModel& m, const std::string& path, const std::string& nodeFile,
                         const std::string& elementFile, const std::string& materialFile,
                         const std::string& tractionFile, const std::string& resultFile) {
  std::string text;
  AppendInteger(text, static_cast<std::int64_t>(m.SubUsedNodes.size()));
  text += ' ';
  AppendInteger(text, static_cast<std::int64_t>(m.ExistingSubElements.size()));
  // Constants of the solver's format; the 6 is the node count of an element line.
  text += " 2 6 0 ";
  AppendInteger(text, m.MaterialCount);
  text += kLineEnd;
  // The paths always go in this fixed order, one per line and unchanged.
  for (const std::string* line :
       {&nodeFile, &elementFile, &materialFile, &tractionFile, &resultFile}) {
    text += *line;
    text += kLineEnd;
  }
  WriteFileInPlace(path, text);
}

} // namespace orvane
