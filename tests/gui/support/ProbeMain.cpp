// A program for the tests of starting programs: it writes the folder that it
// was started in to probe.txt in that folder, and whether it got arguments.

#include <cstdio>
#include <filesystem>

int main(int argc, char**) {
  const auto here = std::filesystem::current_path();
  std::FILE* out = std::fopen((here / "probe.txt").c_str(), "wb");
  if (!out)
    return 1;
  std::fprintf(out, "%s\n%d\n", here.c_str(), argc - 1);
  return std::fclose(out) == 0 ? 0 : 1;
}
