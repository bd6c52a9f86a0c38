#pragma once
// PETSc's error codes turned into ESolverError, and PETSc objects released
// on every way out, exceptions included. Needs PETSc initialized with its
// return error handler, as main() sets it.

#include "solver/SolverError.h"

#include <petscksp.h>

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

} // namespace orvanesolve
