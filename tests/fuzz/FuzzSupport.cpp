/*
 * Support for the fuzz targets. It provides a scratch folder made once per process, file writing
 * and removal that turn every error into Fail, and splitting of a fuzz input at '|'. It also
 * builds two comparable images of a model: a binary fingerprint of every field, written in a fixed
 * order, and the text of each project file labelled by its extension. Fail prints a "FUZZ FINDING"
 * line and aborts, so the fuzzer records the input as a crash.
 */
#include "FuzzSupport.h"

#include "model/ProjectFiles.h"
#include "model/StrengthFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <type_traits>
#include <unistd.h>

namespace orvane::fuzz {

namespace {

// The folder goes under TMPDIR when that is set and not empty, and otherwise under /tmp.
struct TScratch {
  std::string path;
  TScratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
      Fail("cannot create the scratch folder " + pattern + ": " + std::strerror(errno));
    path = pattern;
  }
  ~TScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Fields one by one, never whole records: padding bytes are not data.
template <typename T> void Put(std::string& out, T value) {
  // Copies one scalar's bytes in native byte order; floating values are compared by their bits, so
  // 0.0 and -0.0 differ and a NaN matches a NaN with the same bits.
  static_assert(std::is_arithmetic_v<T>);
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// The uint64 count goes before the items, so that two neighbouring lists cannot share bytes across
// their boundary: [1] followed by [2, 3] differs from [1, 2] followed by [3].
template <typename T, typename F>
void PutAll(std::string& out, const std::vector<T>& items, F&& putItem) {
  Put(out, static_cast<std::uint64_t>(items.size()));
  for (const T& item : items)
    putItem(item);
}

void PutInts(std::string& out, const TIntArray& items) {
  PutAll(out, items, [&](std::int32_t v) { Put(out, v); });
}

// A boundary's start and end nodes are followed by its three node lists, each with its own count.
void PutBoundaries(std::string& out, const std::vector<TBoundary>& entries) {
  PutAll(out, entries, [&](const TBoundary& b) {
    Put(out, b.StartNode);
    Put(out, b.EndNode);
    PutInts(out, b.MasterNodeList);
    PutInts(out, b.ElementNodeList);
    PutInts(out, b.SubElementNodeList);
  });
}

} // namespace

// The static is built on the first call and removed by its destructor at normal exit; a Fail calls
// abort, which runs no static destructors, so the folder then stays behind.
const std::string& ScratchDir() {
  static const TScratch scratch;
  return scratch.path;
}

void PutFile(const std::string& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    Fail("cannot create " + path + ": " + std::strerror(errno));
  std::size_t done = 0;
  // write may store fewer bytes than asked, so the loop continues from where it stopped, and a
  // call interrupted by a signal (EINTR) is retried.
  while (done < content.size()) {
    const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0) {
      if (errno == EINTR)
        continue;
      Fail("cannot write " + path + ": " + std::strerror(errno));
    }
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

void RemoveFile(const std::string& path) {
  // A file that is already absent counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    Fail("cannot remove " + path + ": " + std::strerror(errno));
}

// Gives at most maxParts pieces, the last one taking the rest, bars included: "a|b|c" with
// maxParts 2 gives "a" and "b|c". With maxParts 0 or 1, or with an empty input, the whole input is
// the single part.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t maxParts) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < maxParts) {
    const std::size_t bar = input.find('|');
    if (bar == std::string_view::npos)
      break;
    parts.push_back(input.substr(0, bar));
    input.remove_prefix(bar + 1);
  }
  parts.push_back(input);
  return parts;
}

// Every list is written with its count and every scalar field in a fixed order, so two models give
// equal strings exactly when all these fields have equal bits.
std::string ModelFingerprint(const TModel& m) {
  std::string out;
  Put(out, m.ncol);
  Put(out, m.nrow);
  Put(out, m.MaterialCount);
  const auto putDivision = [&](const TDivision& d) {
    Put(out, d.SubDivision);
    Put(out, d.Length);
  };
  PutAll(out, m.XDivisions, putDivision);
  PutAll(out, m.YDivisions, putDivision);
  const auto putGridLine = [&](const TGridLine& g) {
    Put(out, g.Position);
    Put(out, g.ElementLine);
    Put(out, g.SubElementLine);
  };
  PutAll(out, m.XGridLines, putGridLine);
  PutAll(out, m.YGridLines, putGridLine);
  PutAll(out, m.MasterNodes, [&](const TMasterNode& n) {
    Put(out, n.ElementNode);
    Put(out, n.SubElementNode);
    Put(out, n.ShapedX);
    Put(out, n.ShapedY);
    Put(out, n.UnshapedX);
    Put(out, n.UnshapedY);
  });
  PutAll(out, m.GridBlocks, [&](const TGridBlock& b) {
    Put(out, b.BottomLeft);
    Put(out, b.BottomRight);
    Put(out, b.TopRight);
    Put(out, b.TopLeft);
    Put(out, b.Material);
  });
  PutAll(out, m.BlockSpans, [&](const TBlockSpan& s) {
    Put(out, s.XFirst);
    Put(out, s.YFirst);
    Put(out, s.XLast);
    Put(out, s.YLast);
  });
  PutAll(out, m.Materials, [&](const TMaterial& t) {
    Put(out, t.Elastic);
    Put(out, t.PossionRate);
    Put(out, t.UnitWeight);
  });
  PutAll(out, m.Strengths, [&](const TStrength& t) {
    Put(out, t.Model);
    Put(out, t.Cohesion);
    Put(out, t.FrictionAngle);
    Put(out, t.DilatancyAngle);
  });
  PutBoundaries(out, m.Tractions);
  PutAll(out, m.TractionValues, [&](const TTractionValue& v) {
    Put(out, v.Pressure);
    Put(out, v.Shear);
  });
  PutBoundaries(out, m.Kinematics);
  PutAll(out, m.KinematicValues, [&](const TKinematicValue& v) {
    Put(out, v.iu);
    Put(out, v.iv);
    Put(out, v.XDeformation);
    Put(out, v.YDeformation);
  });
  PutInts(out, m.ExistingBlocks);
  PutInts(out, m.MasterUsedNodes);
  PutAll(out, m.Elements, [&](const TElement& e) {
    Put(out, e.BottomLeft);
    Put(out, e.BottomRight);
    Put(out, e.TopRight);
    Put(out, e.TopLeft);
    Put(out, e.Block);
  });
  PutInts(out, m.ExistingElements);
  PutInts(out, m.ElementNodeToSubNode);
  PutInts(out, m.ElementUsedNodes);
  PutAll(out, m.SubElements, [&](const TSubElement& s) {
    for (const std::int32_t node : s.Nodes)
      Put(out, node);
    Put(out, s.Element);
  });
  PutInts(out, m.ExistingSubElements);
  PutAll(out, m.SubNodes, [&](const TSubNode& n) {
    Put(out, n.ShapedX);
    Put(out, n.ShapedY);
    Put(out, n.UnshapedX);
    Put(out, n.UnshapedY);
  });
  PutInts(out, m.SubUsedNodes);
  PutInts(out, m.SubNodeRenumber);
  // The defaults come last; they take part in the comparison like the model's other fields.
  const TModelDefaults& d = m.ModelDefaults;
  Put(out, d.DefaultMaterial);
  Put(out, d.DefaultSubDivision);
  Put(out, d.DefaultElastic);
  Put(out, d.DefaultPossionRate);
  Put(out, d.DefaultUnitWeight);
  Put(out, d.DefaultLength);
  return out;
}

// Each file text follows its own label, so the eight files join into one string and a mismatch can
// be traced to the file it lies in.
std::string ProjectText(const TModel& m) {
  // Each file's text with its extension in front, so that a difference
  // names the file.
  return ".poj\n" + PojFileText(m) + ".div\n" + DivFileText(m) + ".unm\n" + UnmFileText(m) +
         ".ubm\n" + UbmFileText(m) + ".mtl\n" + MtlFileText(m) + ".trc\n" + TrcFileText(m) +
         ".kin\n" + KinFileText(m) + ".str\n" + StrFileText(m);
}

// stderr is flushed before abort, which does not flush it, so the finding line is kept with the
// crash.
void Fail(const std::string& what) {
  std::fprintf(stderr, "FUZZ FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

} // namespace orvane::fuzz
