#pragma once
// The few MPI exchanges the solver's own data path makes, over
// PETSC_COMM_WORLD, with MPI's failures raised as ESolverError.

#include "solver/PetscObjects.h"

#include <string>
#include <type_traits>
#include <vector>

namespace orvanesolve {

PetscMPIInt Rank();
PetscMPIInt Ranks();

inline void CheckMpi(int code) {
  ORVANE_PETSC(code == MPI_SUCCESS ? 0 : PETSC_ERR_MPI);
}

// Rank 0's text on every rank.
std::string FromRoot(std::string text);

// Rank 0's values on every rank.
template <typename T> void BroadcastFromRoot(std::vector<T>& values) {
  static_assert(std::is_trivially_copyable_v<T>);
  unsigned long long count = values.size();
  CheckMpi(MPI_Bcast(&count, 1, MPI_UNSIGNED_LONG_LONG, 0, PETSC_COMM_WORLD));
  values.resize(static_cast<std::size_t>(count));
  CheckMpi(
      MPI_Bcast(values.data(), static_cast<int>(count * sizeof(T)), MPI_BYTE, 0, PETSC_COMM_WORLD));
}

// Runs `work` on rank 0; when it fails, every rank raises ESolverError with
// its message, so that every rank leaves the same way.
template <typename F> void OnRoot(F&& work) {
  std::string failure;
  int failed = 0;
  if (Rank() == 0) {
    try {
      work();
    } catch (const std::exception& e) {
      failure = e.what();
      failed = 1;
    }
  }
  CheckMpi(MPI_Bcast(&failed, 1, MPI_INT, 0, PETSC_COMM_WORLD));
  if (failed != 0)
    throw ESolverError(FromRoot(failure));
}

// Asks, for every key, the rank that owns it (owners[k] for keys[k]);
// that rank answers with answer(key). Returns the answers in the keys' order.
// Collective: every rank calls it, with its own keys (possibly none).
template <typename Answer, typename Key, typename F>
std::vector<Answer> AskOwners(const std::vector<Key>& keys, const std::vector<int>& owners,
                              F&& answer) {
  static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Answer>);
  const auto ranks = static_cast<std::size_t>(Ranks());
  std::vector<int> askCounts(ranks, 0), askedCounts(ranks, 0);
  for (int owner : owners)
    ++askCounts[static_cast<std::size_t>(owner)];
  CheckMpi(
      MPI_Alltoall(askCounts.data(), 1, MPI_INT, askedCounts.data(), 1, MPI_INT, PETSC_COMM_WORLD));
  std::vector<int> askOffsets(ranks, 0), askedOffsets(ranks, 0);
  for (std::size_t r = 1; r < ranks; ++r) {
    askOffsets[r] = askOffsets[r - 1] + askCounts[r - 1];
    askedOffsets[r] = askedOffsets[r - 1] + askedCounts[r - 1];
  }
  // The keys grouped by owner, each group in the keys' order.
  std::vector<std::size_t> at(keys.size());
  std::vector<Key> grouped(keys.size());
  {
    std::vector<int> fill = askOffsets;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      at[k] = static_cast<std::size_t>(fill[static_cast<std::size_t>(owners[k])]++);
      grouped[at[k]] = keys[k];
    }
  }
  const auto inBytes = [](std::vector<int> v, std::size_t size) {
    for (int& x : v)
      x *= static_cast<int>(size);
    return v;
  };
  std::vector<Key> asked(static_cast<std::size_t>(askedOffsets.back() + askedCounts.back()));
  CheckMpi(MPI_Alltoallv(grouped.data(), inBytes(askCounts, sizeof(Key)).data(),
                         inBytes(askOffsets, sizeof(Key)).data(), MPI_BYTE, asked.data(),
                         inBytes(askedCounts, sizeof(Key)).data(),
                         inBytes(askedOffsets, sizeof(Key)).data(), MPI_BYTE, PETSC_COMM_WORLD));
  std::vector<Answer> answers(asked.size());
  for (std::size_t i = 0; i < asked.size(); ++i)
    answers[i] = answer(asked[i]);
  std::vector<Answer> got(keys.size());
  CheckMpi(MPI_Alltoallv(answers.data(), inBytes(askedCounts, sizeof(Answer)).data(),
                         inBytes(askedOffsets, sizeof(Answer)).data(), MPI_BYTE, got.data(),
                         inBytes(askCounts, sizeof(Answer)).data(),
                         inBytes(askOffsets, sizeof(Answer)).data(), MPI_BYTE, PETSC_COMM_WORLD));
  std::vector<Answer> out(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k)
    out[k] = got[at[k]];
  return out;
}

// Items sent by rank 0 to any ranks, in rounds of bounded size: each rank
// receives its items in the order rank 0 sent them.
template <typename T> class TRootRounds {
  static_assert(std::is_trivially_copyable_v<T>);

public:
  static constexpr std::size_t kRound = std::size_t{1} << 16;

  TRootRounds() : out_(static_cast<std::size_t>(Ranks())) {}

  // Rank 0.
  void Send(int to, const T& item) {
    out_[static_cast<std::size_t>(to)].push_back(item);
    if (++pending_ == kRound)
      Round(kMore);
  }
  void Finish() { Round(kLast); }
  [[noreturn]] void Fail(const std::string& why) {
    int state = kFailed;
    CheckMpi(MPI_Bcast(&state, 1, MPI_INT, 0, PETSC_COMM_WORLD));
    throw ESolverError(FromRoot(why));
  }
  // Every other rank: until rank 0 finishes or fails.
  void ReceiveAll() {
    while (Round(kMore) != kLast) {
    }
  }
  std::vector<T>& Mine() { return mine_; }

private:
  enum { kMore = 0, kLast = 1, kFailed = 2 };

  int Round(int state) {
    CheckMpi(MPI_Bcast(&state, 1, MPI_INT, 0, PETSC_COMM_WORLD));
    if (state == kFailed)
      throw ESolverError(FromRoot({}));
    const bool root = Rank() == 0;
    std::vector<int> counts, offsets;
    std::vector<T> all;
    if (root) {
      counts.resize(out_.size());
      offsets.resize(out_.size());
      for (std::size_t r = 0; r < out_.size(); ++r) {
        offsets[r] = static_cast<int>(all.size() * sizeof(T));
        counts[r] = static_cast<int>(out_[r].size() * sizeof(T));
        all.insert(all.end(), out_[r].begin(), out_[r].end());
        out_[r].clear();
      }
      pending_ = 0;
    }
    int count = 0;
    CheckMpi(MPI_Scatter(counts.data(), 1, MPI_INT, &count, 1, MPI_INT, 0, PETSC_COMM_WORLD));
    const std::size_t had = mine_.size();
    mine_.resize(had + static_cast<std::size_t>(count) / sizeof(T));
    CheckMpi(MPI_Scatterv(all.data(), counts.data(), offsets.data(), MPI_BYTE, mine_.data() + had,
                          count, MPI_BYTE, 0, PETSC_COMM_WORLD));
    return state;
  }

  std::vector<std::vector<T>> out_;
  std::vector<T> mine_;
  std::size_t pending_ = 0;
};

} // namespace orvanesolve
