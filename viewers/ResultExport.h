#pragma once
// File > Export Results...: the result table of the analysis on disk, a row
// per node with every column the solver wrote (and, when the user wants
// them, a row per triangle centre), for a spreadsheet or another program.
// The main control window offers it outside analysis mode and the result
// viewer within it; both ask and report here.

#include "platform/Dialogs.h"
#include "session/ProjectSession.h"

#include <string>

namespace orvane::viewers {

inline constexpr const char* kCentresQuestion =
    "Add a row for each triangle centre (values at the centroid)?";
inline constexpr const char* kResultsWrittenTo = "Results written to ";
inline constexpr const char* kResultsNotWritten = "The results could not be written: ";
inline constexpr const char* kResultsNotReady =
    "The solver is still running: its results are not ready yet.";

platform::TFileDialogSpec ResultTableDialog();

// Asks for the file, then whether to add the triangle centres, and writes
// the table of the result files under the start-up directory, read anew
// and checked against the model's state. Returns the line for the window's
// message line ("Results written to FILE"); empty when the user cancelled
// or a message box has said why nothing was written.
std::string ExportResults(const session::TProjectSession& session,
                          const std::string& startupDirectory);

} // namespace orvane::viewers
