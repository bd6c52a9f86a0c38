#pragma once
// Small models with kinematic entries, and a private folder laid out as a
// start-up directory.

#include "common/ModelFixtures.h"

#include "analysis/AnalysisPaths.h"
#include "model/BoundaryResolution.h"

#include <filesystem>
#include <string>

namespace orvane::testing {

// A kinematic entry from master node `start` to `end`, resolved on the
// current mesh.
inline void AddKinematic(TModel& m, std::int32_t start, std::int32_t end, std::int32_t iu,
                         std::int32_t iv) {
  TBoundary entry;
  entry.StartNode = start;
  entry.EndNode = end;
  ResolveBoundaryEntry(m, entry);
  m.Kinematics.push_back(entry);
  m.KinematicValues.push_back({iu, iv, 0.0, 0.0});
}

// A fresh folder with in, out and Analyze, removed afterwards.
class TWorkFolder {
public:
  TWorkFolder() {
    for (const char* sub : {"in", "out", "Analyze"})
      std::filesystem::create_directory(folder_.Path() / sub);
  }

  const std::filesystem::path& Path() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_ / name; }
  TAnalysisPaths Paths() const { return AnalysisPathsUnder(folder_.Path().string()); }

private:
  TTempFolder folder_;
};

} // namespace orvane::testing
