#pragma once
// PETSc's error codes turned into ESolverError, and PETSc objects released
// on every way out, exceptions included. Needs PETSc initialized with its
// return error handler, as main() sets it.

#include "solver/SolverError.h"

#include <petscksp.h>

#include <memory>
#include <string>

namespace orvanesolve {

[[noreturn]] inline void ThrowPetsc(PetscErrorCode code, const char* what) {
  const char* text = nullptr;
  PetscErrorMessage(code, &text, nullptr);
  throw ESolverError(std::string("The linear algebra failed in ") + what + ": " +
                     (text != nullptr ? text : "unknown error"));
}

#define ORVANE_PETSC(call)                                                                         \
  do {                                                                                             \
    const PetscErrorCode code_ = (call);                                                           \
    if (code_ != 0)                                                                                \
      ::orvanesolve::ThrowPetsc(code_, #call);                                                     \
  } while (false)

template <typename T, PetscErrorCode (*Destroy)(T*)> struct TOwned {
  T Object = nullptr;
  TOwned() = default;
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  ~TOwned() {
    if (Object != nullptr)
      Destroy(&Object);
  }
};
using TMat = TOwned<Mat, MatDestroy>;
using TVec = TOwned<Vec, VecDestroy>;
using TKsp = TOwned<KSP, KSPDestroy>;
using TNullSpace = TOwned<MatNullSpace, MatNullSpaceDestroy>;
using TScatter = TOwned<VecScatter, VecScatterDestroy>;
using TIs = TOwned<IS, ISDestroy>;

// Keeps `owned` alive as long as `m`: a matrix made on our own arrays,
// without a copy, must not outlive them.
template <typename T> void KeepWith(Mat m, std::unique_ptr<T> owned) {
  PetscContainer container = nullptr;
  ORVANE_PETSC(PetscContainerCreate(PETSC_COMM_SELF, &container));
  ORVANE_PETSC(PetscContainerSetPointer(container, owned.get()));
  ORVANE_PETSC(PetscContainerSetUserDestroy(container, [](void* data) -> PetscErrorCode {
    delete static_cast<T*>(data);
    return 0;
  }));
  owned.release(); // the container's now
  const PetscErrorCode composed = PetscObjectCompose(
      reinterpret_cast<PetscObject>(m), "OrvaneArrays", reinterpret_cast<PetscObject>(container));
  ORVANE_PETSC(PetscContainerDestroy(&container));
  ORVANE_PETSC(composed);
}

} // namespace orvanesolve
