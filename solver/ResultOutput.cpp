/*
 * Reorders result rows so each rank holds a run of consecutive node numbers, then writes all of
 * them through rank 0 into one file. InFileOrder sends each owned node's number and row to the
 * rank whose even share holds that number, and places what arrives by its offset in that share.
 * WriteResultFileOnRanks opens the file on rank 0 and broadcasts whether that worked. Rank 0 then
 * writes its own pieces and drains each other rank's tagged messages in rank order, each stream
 * ending with an empty one. A final broadcast of rank 0's outcome makes every rank return or throw
 * alike.
 */
#include "solver/ResultOutput.h"

#include "model/InOutError.h"
#include "model/TextWriter.h"
#include "solver/Partition.h"
#include "solver/RankExchange.h"
#include "solver/ResultFile.h"
#include "solver/SolverError.h"

#include <algorithm>
#include <memory>

namespace orvanesolve {
namespace {

// Rows per piece: about a megabyte of text.
constexpr std::size_t kPieceRows = 8192;
// The tag every piece message is sent with and that rank 0 probes and receives.
constexpr int kPieceTag = 71;

// Formats the rows in pieces of at most kPieceRows lines, reusing one string, and hands each piece
// to f; 20000 rows give pieces of 8192, 8192 and 3616 lines, and no rows or zero columns call f
// not at all.
template <typename F> void ForEachPiece(const std::vector<double>& rows, int columns, F&& f) {
  const auto cols = static_cast<std::size_t>(columns);
  const std::size_t count = cols > 0 ? rows.size() / cols : 0;
  std::string text;
  for (std::size_t first = 0; first < count; first += kPieceRows) {
    text.clear();
    AppendResultLines(text, &rows[first * cols], std::min(kPieceRows, count - first), columns);
    f(text);
  }
}

} // namespace

std::vector<double> InFileOrder(const TLocalJob& job, std::vector<double> rows, int columns) {
  const int ranks = Ranks();
  if (ranks == 1)
    return rows;
  const MPI_Comm comm = PETSC_COMM_WORLD;
  const auto cols = static_cast<std::size_t>(columns);
  const auto owned = static_cast<std::size_t>(job.Owned());
  std::vector<int> to(owned);
  for (std::size_t n = 0; n < owned; ++n)
    to[n] = HomeRankOf(job.NodeNumber[n], job.NodeCount, ranks);
  // theirNumbers[k] is taken below as the node number of the k-th row of theirRows, so both
  // exchanges must deliver in the same order.
  const std::vector<std::int32_t> theirNumbers = SendToRanks(
      comm,
      std::vector<std::int32_t>(job.NodeNumber.begin(),
                                job.NodeNumber.begin() + static_cast<std::ptrdiff_t>(owned)),
      to);
  // The rows go the same way, a row of `columns` values at a time.
  const TGrouping g = GroupByRank(comm, to);
  std::vector<double> grouped(owned * cols);
  for (std::size_t n = 0; n < owned; ++n)
    std::copy_n(&rows[n * cols], cols, &grouped[g.Place[n] * cols]);
  rows = {};
  const std::size_t total = theirNumbers.size();
  std::vector<double> theirRows(total * cols);
  ExchangeGrouped(comm, grouped.data(), g.Counts, theirRows.data(), ReceiveCounts(comm, g.Counts),
                  cols * sizeof(double));
  // first is the lowest number in this rank's share: with first 500, a received node 503 lands in
  // row 3 of out.
  const std::int64_t first = FirstRowOf(job.NodeCount, Rank(), ranks);
  std::vector<double> out(total * cols);
  for (std::size_t k = 0; k < total; ++k)
    std::copy_n(&theirRows[k * cols], cols,
                &out[static_cast<std::size_t>(theirNumbers[k] - first) * cols]);
  return out;
}

void WriteResultFileOnRanks(const std::string& path, const std::vector<double>& rows, int columns) {
  const PetscMPIInt rank = Rank();
  const PetscMPIInt ranks = Ranks();
  std::string failure;
  std::unique_ptr<orvane::TBufferedFile> file;
  // An open failure is kept as text rather than thrown, so that it can be broadcast before any
  // rank leaves.
  if (rank == 0) {
    try {
      file = std::make_unique<orvane::TBufferedFile>(path, orvane::TBufferedFile::TWay::Replacing);
    } catch (const orvane::EInOutError& error) {
      failure = error.what();
    }
  }
  // Rank 0's verdict (empty: written), the same on every rank.
  failure = FromRoot(failure);
  if (!failure.empty())
    throw ESolverError(CannotWriteResult(path, failure));

  // Pieces go to rank 0 in order, then an empty message ends this rank's stream; MPI keeps
  // messages of one sender and tag in order, so they arrive as sent.
  if (rank != 0) {
    ForEachPiece(rows, columns, [&](const std::string& text) {
      CheckMpi(MPI_Send(text.data(), static_cast<int>(text.size()), MPI_CHAR, 0, kPieceTag,
                        PETSC_COMM_WORLD));
    });
    CheckMpi(MPI_Send(nullptr, 0, MPI_CHAR, 0, kPieceTag, PETSC_COMM_WORLD));
  } else {
    // After a failed write the other ranks' pieces are still taken, so that
    // none of them waits for ever.
    const auto put = [&](std::string_view text) {
      if (!failure.empty())
        return;
      try {
        while (!text.empty()) {
          // A piece can hold far more than kLineRoom bytes, so it is copied in chunks of at most
          // that size, each committed before the next Cursor call.
          const std::size_t n = std::min(text.size(), orvane::TBufferedFile::kLineRoom);
          char* at = file->Cursor();
          std::copy_n(text.data(), n, at);
          file->Commit(at + n);
          text.remove_prefix(n);
        }
      } catch (const orvane::EInOutError& error) {
        failure = error.what();
      }
    };
    // Rank 0's rows come first, then rank 1's and so on to the last rank, which gives the file its
    // rank order.
    ForEachPiece(rows, columns, [&](const std::string& text) { put(text); });
    std::string piece;
    for (PetscMPIInt from = 1; from < ranks; ++from)
      for (;;) {
        MPI_Status status;
        // The probe gives the size of the next piece from this rank, so the buffer can be sized
        // before the receive.
        CheckMpi(MPI_Probe(from, kPieceTag, PETSC_COMM_WORLD, &status));
        int size = 0;
        CheckMpi(MPI_Get_count(&status, MPI_CHAR, &size));
        piece.resize(static_cast<std::size_t>(size));
        CheckMpi(MPI_Recv(piece.data(), size, MPI_CHAR, from, kPieceTag, PETSC_COMM_WORLD,
                          MPI_STATUS_IGNORE));
        // The empty message closes this rank's stream.
        if (size == 0)
          break;
        put(piece);
      }
    // Close runs only when every write succeeded; after a failure the file is released without it.
    if (failure.empty()) {
      try {
        file->Close();
      } catch (const orvane::EInOutError& error) {
        failure = error.what();
      }
    }
    file.reset();
  }
  // Rank 0's verdict (empty: written), the same on every rank.
  failure = FromRoot(failure);
  if (!failure.empty())
    throw ESolverError(CannotWriteResult(path, failure));
}

} // namespace orvanesolve
