#pragma once
// What the tests under mpirun share: a folder every rank sees, and the
// message a check or reader raises on this rank.

#include "common/TempFolder.h"
#include "solver/RankExchange.h"
#include "solver/SolverError.h"

#include <functional>
#include <memory>
#include <string>

namespace orvanesolve::testing {

// A folder that rank 0 makes and every rank sees; removed after all ranks
// are done with it.
class TSharedFolder {
public:
  TSharedFolder() {
    if (Rank() == 0)
      folder_ = std::make_unique<orvane::testing::TTempFolder>();
    path_ = FromRoot(folder_ ? folder_->Path().string() : std::string());
  }
  ~TSharedFolder() { MPI_Barrier(PETSC_COMM_WORLD); }
  const std::string& Path() const { return path_; }

private:
  std::unique_ptr<orvane::testing::TTempFolder> folder_;
  std::string path_;
};

// The ESolverError's message, or "" when `work` raised none.
inline std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const ESolverError& e) {
    return e.what();
  }
  return "";
}

} // namespace orvanesolve::testing
