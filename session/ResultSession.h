#pragma once
// The result set that the result viewer shows, and what is known of the
// result files on disk: which state of the model their analysis input was
// written for and whether the solve that should have replaced them failed.
// A result is shown only for the model state it was computed from, so that
// a failed solve or a later edit never passes the files of another model
// off as this one's.

#include "analysis/AnalysisPaths.h"
#include "analysis/ResultData.h"
#include "analysis/ResultQuantities.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::session {

inline constexpr const char* kResultsOfOlderState =
    "The results belong to an older state of the model; analyse again";
inline constexpr const char* kLastAnalysisFailed = "The last analysis failed: ";

class TResultSession {
public:
  // The set last loaded; null before any and once the results it came from
  // no longer belong to the model.
  const TResultData* Current() const { return current_ ? &*current_ : nullptr; }

  // The analysis input is about to be written: until it has been, the files
  // on disk belong to no state that is known.
  void InputWriting();
  // The input for model state `state` has been written; the solver's result
  // will belong to it. The set held until now belongs to an earlier input.
  void InputWritten(std::uint64_t state);
  // The solver ended without a result; `reason` says why. The result file
  // on disk is then the one from before.
  void SolveFailed(const std::string& reason);

  // Why the results on disk cannot be shown for the model in state `state`:
  // "The last analysis failed: REASON" or kResultsOfOlderState; empty when
  // they can.
  std::string Unusable(std::uint64_t state) const;

  // Reads the result set anew for `quantity` and holds it: empty when it
  // did. Otherwise why not; a set that cannot be read or does not fit
  // leaves the held set as it was, while results that are unusable for
  // `state` drop it too, as it came from the same files.
  std::string Reload(const TAnalysisPaths& paths, TResultQuantityId quantity, std::uint64_t state);

private:
  std::optional<TResultData> current_;
  std::optional<std::uint64_t> inputState_;
  std::string failure_;
};

} // namespace orvane::session
