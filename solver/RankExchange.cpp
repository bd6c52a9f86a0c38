/*
 * Gives this process's rank and the rank count on PETSC_COMM_WORLD, and broadcasts rank 0's text
 * in two steps, length first, so the other ranks can size their string before the characters
 * arrive.
 */
#include "solver/RankExchange.h"

namespace orvanesolve {

PetscMPIInt Rank() {
  PetscMPIInt rank = 0;
  CheckMpi(MPI_Comm_rank(PETSC_COMM_WORLD, &rank));
  return rank;
}

PetscMPIInt Ranks() {
  PetscMPIInt ranks = 1;
  CheckMpi(MPI_Comm_size(PETSC_COMM_WORLD, &ranks));
  return ranks;
}

std::string FromRoot(std::string text) {
  int size = static_cast<int>(text.size());
  CheckMpi(MPI_Bcast(&size, 1, MPI_INT, 0, PETSC_COMM_WORLD));
  text.resize(static_cast<std::size_t>(size));
  CheckMpi(MPI_Bcast(text.data(), size, MPI_CHAR, 0, PETSC_COMM_WORLD));
  return text;
}

} // namespace orvanesolve
