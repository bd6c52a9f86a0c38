/*
 * Keeps the held result set in step with the model. Writing input or a failed solve drops the set,
 * and Reload refuses before reading when the solve failed or the input's state differs.
 */
#include "session/ResultSession.h"

#include "analysis/ResultLoad.h"

#include <exception>
#include <new>

namespace orvane::session {

void TResultSession::InputWriting() {
  // An empty state matches no `state`, so Unusable refuses every one until InputWritten records
  // it.
  inputState_.reset();
  failure_.clear();
  current_.reset();
}

void TResultSession::InputWritten(std::uint64_t state) {
  inputState_ = state;
  failure_.clear();
  current_.reset();
}

void TResultSession::SolveFailed(const std::string& reason) {
  failure_ = reason;
  current_.reset();
}

std::string TResultSession::Unusable(std::uint64_t state) const {
  // A failure wins over a state check: even the matching state is refused after SolveFailed.
  if (!failure_.empty())
    return kLastAnalysisFailed + failure_;
  if (inputState_ != state)
    return kResultsOfOlderState;
  return {};
}

std::string TResultSession::Reload(const TAnalysisPaths& paths, TResultQuantityId quantity,
                                   std::uint64_t state) {
  if (std::string why = Unusable(state); !why.empty()) {
    current_.reset();
    return why;
  }
  try {
    current_ = LoadResultSet(paths, quantity);
    return {};
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  }
}

} // namespace orvane::session
