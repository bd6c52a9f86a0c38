// orvanesolve: linear elastic plane strain (or plane stress) on 6-node
// triangles, elasto-plastic (Mohr-Coulomb) in plane strain, and the factor
// of safety by strength reduction. Reads in.txt from its working directory
// and writes the result file it names; progress lines on standard output
// (see docs/SOLVER.md).

#include "solver/SolverRun.h"

#include "OrvaneVersion.h"

#include <petscsys.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "solver/SanitizerDefaults.h"

namespace {

// Matrices and vectors are touched page by page when first written; in
// 2 MB pages that costs a fraction of what it does in 4 KB ones (a sixth of
// the run at 1.3 million unknowns, docs/SOLVER.md). The kernel gives large
// pages to memory that asks for them, and glibc's allocator asks only when
// told so at start-up: the solver starts itself once more with that
// setting, keeping its process and arguments. Results do not change.
void StartWithLargePages(char** argv) {
  constexpr const char* kSetting = "glibc.malloc.hugetlb=1";
  const char* had = std::getenv("GLIBC_TUNABLES");
  if (had != nullptr && std::strstr(had, "glibc.malloc.hugetlb") != nullptr)
    return;
  const std::string tunables =
      had != nullptr && *had != '\0' ? std::string(had) + ":" + kSetting : kSetting;
  if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0)
    return;
  execv("/proc/self/exe", argv);
  // Where the new start fails, the run goes on in small pages.
}

} // namespace

int main(int argc, char** argv) {
  // A watcher that went away must not kill the run before its result.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<char*> args(argv, argv + argc);
  const orvanesolve::TSolverOptions options = orvanesolve::TakeOptions(args);
  if (options.Help) {
    std::fputs(orvanesolve::kUsage, stdout);
    return 0;
  }
  if (options.Version) {
    std::fputs(ORVANE_VERSION_LINE("orvanesolve"), stdout);
    return 0;
  }
  // A usage error, as the other programs report one: status 2.
  if (!options.Unknown.empty() || !options.Faulty.empty()) {
    if (!options.Unknown.empty())
      std::printf("error: unknown option %s\n", options.Unknown.c_str());
    else
      std::printf("error: %s\n", options.Faulty.c_str());
    std::fputs(orvanesolve::kUsage, stderr);
    return 2;
  }
  StartWithLargePages(argv);
  int petscArgc = static_cast<int>(args.size());
  args.push_back(nullptr);
  char** petscArgv = args.data();
  if (PetscInitialize(&petscArgc, &petscArgv, nullptr, nullptr) != 0) {
    std::printf("error: the linear algebra library could not start\n");
    return 1;
  }
  // Errors come back as codes that the solver turns into its own messages.
  PetscPushErrorHandler(PetscReturnErrorHandler, nullptr);
  const int status = orvanesolve::RunSolver("in.txt", options);
  PetscPopErrorHandler();
  PetscFinalize();
  return status;
}
