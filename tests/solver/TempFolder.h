/*
 * Makes a uniquely named folder under the test framework's temporary directory and deletes it,
 * with everything inside, when the owning object is destroyed. Two helpers write and read whole
 * files as raw bytes, with no line-ending translation.
 */
#pragma once
// A private folder per test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace orvanesolve::testing {

class TTempFolder {
public:
  TTempFolder() {
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / "orvanesolveXXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so afterwards pattern holds the new folder's
    // actual path.
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~TTempFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted so that no two objects remove the same folder.
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  // Checked after writing, so a failed open or a failed write both throw.
  if (!file)
    throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace orvanesolve::testing
