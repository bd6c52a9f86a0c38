#pragma once
// Small models built in code with the model's own default builders.

#include "model/MeshRebuild.h"
#include "model/Model.h"
#include "model/ProjectOpen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvane::testing {

// A ncol x nrow grid with every division SubDivision `sub`, Length 1.0, one
// material and every block given material 1; mesh rebuilt.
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

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TTempFolder {
public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string Base(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

inline std::string ExamplesDir() {
  return std::string(ORVANE_SOURCE_DIR) + "/examples";
}

} // namespace orvane::testing
