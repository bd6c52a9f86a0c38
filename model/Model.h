#pragma once
// The structure model: primary data read from and written to the project
// files, and the derived meshes that RebuildMesh computes from it.

#include "ModelTypes.h"

#include <cstddef>
#include <vector>

namespace orvane {

// The primary data: what the project files hold and the editors change.
// Everything else in a model follows from it.
struct TModelPrimaryData {
  std::int32_t ncol = 0;
  std::int32_t nrow = 0;
  std::int32_t MaterialCount = 0;
  std::vector<TDivision> XDivisions, YDivisions;
  std::vector<TGridLine> XGridLines, YGridLines;
  std::vector<TMasterNode> MasterNodes;
  std::vector<TGridBlock> GridBlocks;
  std::vector<TBlockSpan> BlockSpans;
  std::vector<TMaterial> Materials;
  // Parallel to Materials: Strengths[k] is the strength of material k + 1.
  std::vector<TStrength> Strengths;
  std::vector<TBoundary> Tractions;
  std::vector<TTractionValue> TractionValues;
  std::vector<TBoundary> Kinematics;
  std::vector<TKinematicValue> KinematicValues;
  TModelDefaults ModelDefaults;
};

// Hands every member of the primary data to `visit`, in order: the one list
// of them for whoever treats each alike (the undo history counts their
// bytes). The binding names every member, so a member added to the record
// and not here does not compile.
template <class TData, class TVisit> void ForEachPrimaryMember(TData& data, TVisit&& visit) {
  auto& [ncol, nrow, materialCount, xDivisions, yDivisions, xGridLines, yGridLines, masterNodes,
         gridBlocks, blockSpans, materials, strengths, tractions, tractionValues, kinematics,
         kinematicValues, modelDefaults] = data;
  visit(ncol);
  visit(nrow);
  visit(materialCount);
  visit(xDivisions);
  visit(yDivisions);
  visit(xGridLines);
  visit(yGridLines);
  visit(masterNodes);
  visit(gridBlocks);
  visit(blockSpans);
  visit(materials);
  visit(strengths);
  visit(tractions);
  visit(tractionValues);
  visit(kinematics);
  visit(kinematicValues);
  visit(modelDefaults);
}

// The strength of material k + 1. A material without an entry is elastic,
// so that a model built in code with its materials alone stays what it was.
TStrength StrengthOf(const TModelPrimaryData& m, std::size_t k);
// Whether some material is Mohr-Coulomb: only then does a project carry
// the strength file and the solver's material file the strength fields.
bool AnyMohrCoulomb(const TModelPrimaryData& m);

struct TModel : TModelPrimaryData {
  // Derived data, written by RebuildMesh only.
  TIntArray ExistingBlocks;
  TIntArray MasterUsedNodes;
  std::vector<TElement> Elements;
  TIntArray ExistingElements;
  TIntArray ElementNodeToSubNode;
  TIntArray ElementUsedNodes;
  std::vector<TSubElement> SubElements;
  TIntArray ExistingSubElements;
  std::vector<TSubNode> SubNodes;
  TIntArray SubUsedNodes;
  TIntArray SubNodeRenumber;

  // Level sizes; 0 while the grid lines are empty.
  std::int32_t NEX() const { return XGridLines.empty() ? 0 : XGridLines.back().ElementLine; }
  std::int32_t NEY() const { return YGridLines.empty() ? 0 : YGridLines.back().ElementLine; }
  std::int32_t NSX() const { return XGridLines.empty() ? 0 : XGridLines.back().SubElementLine; }
  std::int32_t NSY() const { return YGridLines.empty() ? 0 : YGridLines.back().SubElementLine; }
  std::int32_t MasterNodeCount() const { return static_cast<std::int32_t>(MasterNodes.size()); }
};

void SetModelDefaults(TModel& m, std::int32_t DefaultMaterial, std::int32_t DefaultSubDivision,
                      double DefaultElastic, double DefaultPossionRate, double DefaultUnitWeight,
                      double DefaultLength);

// Replaces every array by an empty one and every count by 0; keeps the defaults.
void ClearModel(TModel& m);

} // namespace orvane
