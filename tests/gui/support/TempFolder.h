#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.

#include <filesystem>
#include <random>
#include <string>

namespace orvane::testing {

class TTempFolder {
public:
  TTempFolder() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / ("orvane-gui-" + std::to_string(seed()));
      if (std::filesystem::create_directory(path_))
        break;
    }
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

} // namespace orvane::testing
