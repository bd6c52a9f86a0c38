#pragma once
// Small models built with the model's own operations, and a private folder
// laid out as a start-up directory.

#include "analysis/AnalysisPaths.h"
#include "model/BoundaryResolution.h"
#include "model/MeshRebuild.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace orvane::testing {

// ncol x nrow blocks, every division SubDivision `sub` and Length 1.0, one
// material, every block material 1; mesh rebuilt.
inline TModel MakeGrid(std::int32_t ncol, std::int32_t nrow, std::int32_t sub = 1) {
  TModel m;
  SetModelDefaults(m, 1, sub, 1.0, 1.0, 1.0, 1.0);
  m.ncol = ncol;
  m.nrow = nrow;
  DefaultDivisions(m);
  DefaultMaterials(m);
  DefaultMasterNodes(m);
  DefaultGridBlocks(m);
  RebuildMesh(m);
  return m;
}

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

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fresh folder with in, out and Analyze, removed afterwards.
class TWorkFolder {
public:
  TWorkFolder() {
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / "orvane-analysis-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
    for (const char* sub : {"in", "out", "Analyze"})
      std::filesystem::create_directory(path_ / sub);
  }
  ~TWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TWorkFolder(const TWorkFolder&) = delete;
  TWorkFolder& operator=(const TWorkFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  TAnalysisPaths Paths() const { return AnalysisPathsUnder(path_.string()); }

private:
  std::filesystem::path path_;
};

} // namespace orvane::testing
