#include "viewers/ResultExport.h"

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultLoad.h"
#include "analysis/ResultTable.h"
#include "model/InOutError.h"
#include "platform/Application.h"
#include "platform/ShellOpen.h"

#include <new>
#include <optional>

namespace orvane::viewers {

platform::TFileDialogSpec ResultTableDialog() {
  return {"csv", "CSV File(*.csv)|*.csv|All(*.*)|*.*"};
}

std::string ExportResults(const session::TProjectSession& session,
                          const std::string& startupDirectory) {
  platform::IDialogs& dialogs = platform::Application().Dialogs();
  // A result file the solver is still writing is no result yet.
  if (platform::Application().Shell().SolverRunning()) {
    dialogs.ShowMessage(kResultsNotReady);
    return {};
  }
  // The files must be this model's before anyone is asked anything.
  if (const std::string why = session.Results().Unusable(session.ModelState()); !why.empty()) {
    dialogs.ShowMessage(why);
    return {};
  }
  const std::optional<std::string> name = dialogs.ExecuteSaveDialog(ResultTableDialog());
  if (!name)
    return {};
  const platform::TConfirmAnswer centres = dialogs.ConfirmYesNoCancel(kCentresQuestion);
  if (centres == platform::TConfirmAnswer::Cancel)
    return {};
  // Read anew and whole, apart from the set the viewer holds: the table is
  // of the files as they are, and a failure leaves the viewer's set alone.
  // Boxes are shown outside the handlers: a box shown while an error is
  // handled is the one an escaped error brings.
  std::string failure;
  try {
    const TResultData data = LoadResultSet(AnalysisPathsUnder(startupDirectory));
    try {
      WriteResultTable(*name, data, centres == platform::TConfirmAnswer::Yes);
    } catch (const EInOutError& error) {
      failure = kResultsNotWritten + *name + "\n" + error.what();
    }
  } catch (const std::bad_alloc&) {
    failure = "Out of memory";
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    dialogs.ShowMessage(failure);
    return {};
  }
  return kResultsWrittenTo + *name;
}

} // namespace orvane::viewers
