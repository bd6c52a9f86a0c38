/*
 * Reads and writes the seven project files, each as blank-separated text. Every reader opens a
 * TTextReader on the base path plus its extension and fills the fields of its part of the model in
 * the order the matching *FileText writes them; each Write* passes that text to
 * WriteFileReplacing. The .unm, .ubm, .mtl, .trc and .kin files hold one record per line, and
 * their readers size the vectors from the record count before reading; the .div file instead takes
 * its counts from ncol and nrow. Reals are written with AppendRealField and integers with
 * AppendInteger.
 */
#include "ProjectFiles.h"

#include "BoundaryResolution.h"
#include "GridLines.h"
#include "NumberText.h"
#include "TextReader.h"
#include "TextWriter.h"

namespace orvane {

namespace {

void Blank(std::string& out) {
  out += ' ';
}

// Each division is written as its SubDivision and Length, with a trailing blank, all of one
// direction on one line.
void AppendDivisions(std::string& out, const std::vector<TDivision>& divisions) {
  for (const TDivision& d : divisions) {
    AppendInteger(out, d.SubDivision);
    Blank(out);
    AppendRealField(out, d.Length);
    Blank(out);
  }
}

void ReadDivisions(TTextReader& in, std::vector<TDivision>& divisions, std::int32_t count) {
  // A count below 1 gives an empty vector instead of a huge size_t.
  divisions.assign(count > 0 ? static_cast<std::size_t>(count) : 0, TDivision{});
  for (TDivision& d : divisions) {
    d.SubDivision = in.ReadInteger();
    d.Length = in.ReadReal();
  }
}

// Counting the records moves through the text, so the reader is rewound before the first record is
// read; the vector holds default records until they are filled.
template <typename Record> std::size_t StartCounted(TTextReader& in, std::vector<Record>& records) {
  const auto count = static_cast<std::size_t>(in.CountRecords());
  records.assign(count, Record{});
  in.Rewind();
  return count;
}

void ReadBoundaryEnds(TTextReader& in, TBoundary& b) {
  b.StartNode = in.ReadInteger();
  b.EndNode = in.ReadInteger();
}

void AppendBoundaryEnds(std::string& out, const TBoundary& b) {
  AppendInteger(out, b.StartNode);
  Blank(out);
  AppendInteger(out, b.EndNode);
}

} // namespace

void ReadPojFile(TModel& m, const std::string& basePath) {
  TTextReader in = TTextReader::FromFile(basePath + ".poj");
  m.ncol = in.ReadInteger();
  m.nrow = in.ReadInteger();
}

std::string PojFileText(const TModel& m) {
  std::string out;
  AppendInteger(out, m.ncol);
  Blank(out);
  AppendInteger(out, m.nrow);
  out += kLineEnd;
  return out;
}

void WritePojFile(const TModel& m, const std::string& basePath) {
  WriteFileReplacing(basePath + ".poj", PojFileText(m));
}

void ReadDivFile(TModel& m, const std::string& basePath) {
  TTextReader in = TTextReader::FromFile(basePath + ".div");
  // X divisions come first, one per column, then Y, one per row; the reader reads by count, so the
  // line break between them does not matter.
  ReadDivisions(in, m.XDivisions, m.ncol);
  ReadDivisions(in, m.YDivisions, m.nrow);
  RebuildGridLines(m);
}

std::string DivFileText(const TModel& m) {
  std::string out;
  AppendDivisions(out, m.XDivisions);
  out += kLineEnd;
  AppendDivisions(out, m.YDivisions);
  return out;
}

void WriteDivFile(const TModel& m, const std::string& basePath) {
  WriteFileReplacing(basePath + ".div", DivFileText(m));
}

void ReadUnmFile(TModel& m, const std::string& basePath) {
  TTextReader in = TTextReader::FromFile(basePath + ".unm");
  StartCounted(in, m.MasterNodes);
  for (TMasterNode& n : m.MasterNodes) {
    n.ElementNode = in.ReadInteger();
    n.SubElementNode = in.ReadInteger();
    n.ShapedX = in.ReadReal();
    n.ShapedY = in.ReadReal();
    n.UnshapedX = in.ReadReal();
    n.UnshapedY = in.ReadReal();
    // Whatever follows the six fields on the line is skipped, so each line gives one record.
    in.SkipLine();
  }
}

std::string UnmFileText(const TModel& m) {
  std::string out;
  // About 120 bytes per line: two integers and four 23-character fields with their blanks.
  out.reserve(m.MasterNodes.size() * 120);
  for (const TMasterNode& n : m.MasterNodes) {
    AppendInteger(out, n.ElementNode);
    Blank(out);
    AppendInteger(out, n.SubElementNode);
    for (const double v : {n.ShapedX, n.ShapedY, n.UnshapedX, n.UnshapedY}) {
      Blank(out);
      AppendRealField(out, v);
    }
    out += kLineEnd;
  }
  return out;
}

void WriteUnmFile(const TModel& m, const std::string& basePath) {
  WriteFileReplacing(basePath + ".unm", UnmFileText(m));
}

void ReadUbmFile(TModel& m, const std::string& basePath) {
  TTextReader in = TTextReader::FromFile(basePath + ".ubm");
  StartCounted(in, m.GridBlocks);
  for (TGridBlock& b : m.GridBlocks) {
    b.BottomLeft = in.ReadInteger();
    b.BottomRight = in.ReadInteger();
    b.TopRight = in.ReadInteger();
    b.TopLeft = in.ReadInteger();
    b.Material = in.ReadInteger();
    in.SkipLine();
  }
  // Negative counts become 0 and the product is formed in 64 bits; the spans must be sized before
  // RebuildBlockSpans fills them.
  const std::int64_t blocks = std::int64_t{m.ncol > 0 ? m.ncol : 0} * (m.nrow > 0 ? m.nrow : 0);
  m.BlockSpans.assign(static_cast<std::size_t>(blocks), TBlockSpan{});
  RebuildBlockSpans(m);
}

std::string UbmFileText(const TModel& m) {
  std::string out;
  for (const TGridBlock& b : m.GridBlocks) {
    for (const std::int32_t v : {b.BottomLeft, b.BottomRight, b.TopRight, b.TopLeft}) {
      AppendInteger(out, v);
      Blank(out);
    }
    AppendInteger(out, b.Material);
    out += kLineEnd;
  }
  return out;
}

void WriteUbmFile(const TModel& m, const std::string& basePath) {
  WriteFileReplacing(basePath + ".ubm", UbmFileText(m));
}

void ReadMtlFile(TModel& m, const std::string& basePath) {
  TTextReader in = TTextReader::FromFile(basePath + ".mtl");
  // MaterialCount is taken from the number of lines read; Strengths is not touched here.
  m.MaterialCount = static_cast<std::int32_t>(StartCounted(in, m.Materials));
  for (TMaterial& material : m.Materials) {
    material.Elastic = in.ReadReal();
    material.PossionRate = in.ReadReal();
    material.UnitWeight = in.ReadReal();
    in.SkipLine();
  }
}

std::string MtlFileText(const TModel& m) {
  std::string out;
  for (const TMaterial& material : m.Materials) {
    AppendRealField(out, material.Elastic);
    Blank(out);
    AppendRealField(out, material.PossionRate);
    Blank(out);
    AppendRealField(out, material.UnitWeight);
    out += kLineEnd;
  }
  return out;
}

void WriteMtlFile(const TModel& m, const std::string& basePath) {
  WriteFileReplacing(basePath + ".mtl", MtlFileText(m));
}

void ReadTrcFile(TModel& m, const std::string& basePath) {
  TTextReader in = TTextReader::FromFile(basePath + ".trc");
  const std::size_t count = StartCounted(in, m.Tractions);
  // TractionValues runs parallel to Tractions, index for index.
  m.TractionValues.assign(count, TTractionValue{});
  for (std::size_t k = 0; k < count; ++k) {
    ReadBoundaryEnds(in, m.Tractions[k]);
    m.TractionValues[k].Pressure = in.ReadReal();
    m.TractionValues[k].Shear = in.ReadReal();
    in.SkipLine();
  }
  // Entries are resolved only after every line has been read, against the mesh already built.
  for (TBoundary& entry : m.Tractions)
    ResolveBoundaryEntry(m, entry);
}

std::string TrcFileText(const TModel& m) {
  std::string out;
  for (std::size_t k = 0; k < m.Tractions.size(); ++k) {
    AppendBoundaryEnds(out, m.Tractions[k]);
    // When there are fewer values than entries, a default TTractionValue is written for the
    // missing ones.
    const TTractionValue value =
        k < m.TractionValues.size() ? m.TractionValues[k] : TTractionValue{};
    Blank(out);
    AppendRealField(out, value.Pressure);
    Blank(out);
    AppendRealField(out, value.Shear);
    out += kLineEnd;
  }
  return out;
}

void WriteTrcFile(const TModel& m, const std::string& basePath) {
  WriteFileReplacing(basePath + ".trc", TrcFileText(m));
}

void ReadKinFile(TModel& m, const std::string& basePath) {
  TTextReader in = TTextReader::FromFile(basePath + ".kin");
  const std::size_t count = StartCounted(in, m.Kinematics);
  m.KinematicValues.assign(count, TKinematicValue{});
  for (std::size_t k = 0; k < count; ++k) {
    ReadBoundaryEnds(in, m.Kinematics[k]);
    TKinematicValue& value = m.KinematicValues[k];
    // The two integers come before the two deformations, the same order in which KinFileText
    // writes them.
    value.iu = in.ReadInteger();
    value.iv = in.ReadInteger();
    value.XDeformation = in.ReadReal();
    value.YDeformation = in.ReadReal();
    in.SkipLine();
  }
  for (TBoundary& entry : m.Kinematics)
    ResolveBoundaryEntry(m, entry);
}

std::string KinFileText(const TModel& m) {
  std::string out;
  for (std::size_t k = 0; k < m.Kinematics.size(); ++k) {
    AppendBoundaryEnds(out, m.Kinematics[k]);
    const TKinematicValue value =
        k < m.KinematicValues.size() ? m.KinematicValues[k] : TKinematicValue{};
    Blank(out);
    AppendInteger(out, value.iu);
    Blank(out);
    AppendInteger(out, value.iv);
    Blank(out);
    AppendRealField(out, value.XDeformation);
    Blank(out);
    AppendRealField(out, value.YDeformation);
    out += kLineEnd;
  }
  return out;
}

void WriteKinFile(const TModel& m, const std::string& basePath) {
  WriteFileReplacing(basePath + ".kin", KinFileText(m));
}

} // namespace orvane
