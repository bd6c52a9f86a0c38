#pragma once
// The seven project files: base path + ".poj", ".div", ".unm", ".ubm",
// ".mtl", ".trc", ".kin". Each reader fills its part of the model; each
// writer replaces its file whole. Failures raise EInOutError.

#include "Model.h"

#include <string>

namespace orvane {

void ReadPojFile(TModel& m, const std::string& basePath);
void WritePojFile(const TModel& m, const std::string& basePath);
// Needs ncol and nrow; rebuilds the grid lines.
void ReadDivFile(TModel& m, const std::string& basePath);
void WriteDivFile(const TModel& m, const std::string& basePath);
void ReadUnmFile(TModel& m, const std::string& basePath);
void WriteUnmFile(const TModel& m, const std::string& basePath);
// Needs ncol, nrow and the grid lines; rebuilds the block spans.
void ReadUbmFile(TModel& m, const std::string& basePath);
void WriteUbmFile(const TModel& m, const std::string& basePath);
void ReadMtlFile(TModel& m, const std::string& basePath);
void WriteMtlFile(const TModel& m, const std::string& basePath);
// The boundary readers resolve every entry's node lists and so run after
// RebuildMesh.
void ReadTrcFile(TModel& m, const std::string& basePath);
void WriteTrcFile(const TModel& m, const std::string& basePath);
void ReadKinFile(TModel& m, const std::string& basePath);
void WriteKinFile(const TModel& m, const std::string& basePath);

// The text of each file, as its writer writes it.
std::string PojFileText(const TModel& m);
std::string DivFileText(const TModel& m);
std::string UnmFileText(const TModel& m);
std::string UbmFileText(const TModel& m);
std::string MtlFileText(const TModel& m);
std::string TrcFileText(const TModel& m);
std::string KinFileText(const TModel& m);

} // namespace orvane
