#pragma once
// The boundary editor's apply step: the whole lists of traction and
// kinematic entries, resolved along the master grid lines and checked to
// run along edges of the existing structure.

#include "model/Model.h"
#include "session/EditVerdict.h"
#include "session/ProjectSession.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::session {

inline constexpr const char* kInvalidBoundaryInput = "Invalid input for boundaries";
inline constexpr const char* kInvalidBoundaryExists = "invalid boundary exist";

// Whether a list has entries is the length of its vector: the window keeps
// that apart from its grid, whose empty list shows one blank row.
//
// EndsTypedAlike: the two ends were typed as one and the same text. Such an
// entry is refused as naming no usable end; equal numbers typed otherwise
// ("4" and "04") reach the edge check, which refuses the whole list.
struct TTractionEntry {
  std::int32_t StartNode = 0;
  std::int32_t EndNode = 0;
  bool EndsTypedAlike = false;
  TTractionValue Value;
};

struct TKinematicEntry {
  std::int32_t StartNode = 0;
  std::int32_t EndNode = 0;
  bool EndsTypedAlike = false;
  TKinematicValue Value;
};

enum class TBoundaryList { Tractions, Kinematics };
enum class TBoundaryEnd { Start, End };

// The entry that a refusal names, for the window to show its row.
struct TBoundaryRow {
  TBoundaryList List = TBoundaryList::Tractions;
  // 0-based within its list.
  std::size_t Index = 0;
};

// Where the first entry with an unusable end lies.
struct TBadBoundaryEnd {
  TBoundaryList List = TBoundaryList::Tractions;
  // 0-based within its list.
  std::size_t Index = 0;
  TBoundaryEnd End = TBoundaryEnd::Start;
};

struct TBoundaryVerdict : TEditVerdict {
  // Set when the refusal is an end that names no master node, or ends typed
  // alike (charged to the end node).
  std::optional<TBadBoundaryEnd> BadEnd;
  // The entry that the refusal names on its second line.
  std::optional<TBoundaryRow> Row;
};

// Replaces both lists. Refused, with the model untouched and a second line
// naming the row and why: an entry with an end that is no master node, with
// ends typed alike or with a code iu or iv other than 0 (held) and 1 (free)
// (kInvalidBoundaryInput), then a list whose entries do not all run along
// edges of existing blocks (kInvalidBoundaryExists). Tractions are looked at
// before kinematic entries. Needs a mesh built by RebuildMesh; the mesh
// itself does not change.
TBoundaryVerdict ApplyBoundaries(TProjectSession& session,
                                 const std::vector<TTractionEntry>& tractions,
                                 const std::vector<TKinematicEntry>& kinematics);

} // namespace orvane::session
