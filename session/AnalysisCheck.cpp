/*
 * Runs the solver's own checks on the solver mesh built from the model and turns the first fault
 * found into a single refusal text in the model's terms. Each check yields the first offending
 * material, element or part. The element and part faults carry solver element positions, which are
 * traced back through the existing sub-elements and the elements to a block number. The texts
 * number materials from 1 and end with what to change.
 */
#include "session/AnalysisCheck.h"

#include "analysis/HeldCheck.h"
#include "analysis/SolverMesh.h"
#include "analysis/TriangleShape.h"
#include "model/NumberText.h"

namespace orvane::session {

namespace {

std::string Number(std::int64_t value) {
  std::string text;
  AppendInteger(text, value);
  return text;
}

// `material` is a 0-based index into m.Materials and is not range-checked here; the text shows it
// plus one.
std::string MaterialRefusal(const TModel& m, std::size_t material, TMaterialFault fault,
                            TPlaneMode mode) {
  const TMaterial& values = m.Materials[material];
  std::string why;
  switch (fault) {
  case TMaterialFault::ElasticNotPositive:
    why = "Elastic " + FormatGeneral(values.Elastic) + " must be greater than 0";
    break;
  case TMaterialFault::PossionRateTooLow:
    why = "PossionRate " + FormatGeneral(values.PossionRate) + " must lie above -1";
    break;
  case TMaterialFault::PossionRateTooHigh:
  case TMaterialFault::None:
    // Under plane strain the rate must stay strictly below 0.5; in every other mode 0.5 itself is
    // allowed.
    why = "PossionRate " + FormatGeneral(values.PossionRate) +
          (mode == TPlaneMode::Strain ? " must lie below 0.5" : " must not exceed 0.5");
    break;
  }
  return "Material " + Number(static_cast<std::int64_t>(material) + 1) +
         " cannot be solved: " + why + ". Change it in the material editor.";
}

std::string StrengthRefusal(std::size_t material, const std::string& fault) {
  const std::string number = Number(static_cast<std::int64_t>(material) + 1);
  // Plane stress is no value of the material: the way out is to make it
  // elastic.
  const std::string change = fault == kMohrCoulombNeedsPlaneStrain
                                 ? "Set its Model to 0 (linear elastic) in the material editor."
                                 : "Change it in the material editor.";
  return "Material " + number + " cannot be solved: " + fault + ". " + change;
}

// The block that holds the k-th existing sub-element, the one the solver
// numbers k + 1.
std::int32_t BlockOfSolverElement(const TModel& m, std::size_t k) {
  // Each step follows a 1-based link, first to the sub-element and then to the element. Any link
  // out of range gives block 0 instead of reading past a vector.
  if (k >= m.ExistingSubElements.size())
    return 0;
  const std::int32_t s = m.ExistingSubElements[k];
  if (s < 1 || static_cast<std::size_t>(s) > m.SubElements.size())
    return 0;
  const std::int32_t e = m.SubElements[static_cast<std::size_t>(s) - 1].Element;
  if (e < 1 || static_cast<std::size_t>(e) > m.Elements.size())
    return 0;
  return m.Elements[static_cast<std::size_t>(e) - 1].Block;
}

std::string ShapeRefusal(std::int32_t block, TShapeFault fault) {
  const std::string b = Number(block);
  if (fault == TShapeFault::Inverted)
    return "Block " + b +
           " cannot be solved: one of its triangles is turned over (its corners run clockwise "
           "or it folds over). Move the nodes of block " +
           b + " in the node editor so that the block does not fold over itself.";
  return "Block " + b +
         " cannot be solved: one of its triangles has no area. Move the nodes of block " + b +
         " in the node editor so that the block is not flattened.";
}

std::string HeldRefusal(std::int32_t block, const TFreeMotion& free) {
  std::string motion;
  // The pieces join as plain phrases. For example, Sideways with Turn reads "move sideways and
  // turn", both directions with Turn read "move sideways and up and down, and turn", and Turn
  // alone reads "turn".
  if (free.Sideways && free.UpAndDown)
    motion = "move sideways and up and down";
  else if (free.Sideways)
    motion = "move sideways";
  else if (free.UpAndDown)
    motion = "move up and down";
  if (free.Turn)
    motion += motion.empty()                    ? "turn"
              : free.Sideways && free.UpAndDown ? ", and turn"
                                                : " and turn";
  std::string change;
  // Each free direction names the code to hold. A part that can only turn needs a held boundary
  // away from the point it turns about.
  if (free.Sideways && free.UpAndDown)
    change = "Set the codes of iu and iv to 0 (held) on a kinematic boundary of that part.";
  else if (free.Sideways)
    change = "Set the code of iu to 0 (held) on a kinematic boundary of that part.";
  else if (free.UpAndDown)
    change = "Set the code of iv to 0 (held) on a kinematic boundary of that part.";
  else
    change = "Set the codes of iu and iv to 0 (held) on a kinematic boundary of that part away "
             "from the point it turns about.";
  return "The structure is not held: the part containing block " + Number(block) + " can still " +
         motion + ". " + change;
}

} // namespace

TAnalysisCheck CheckAnalysis(const TModel& m, TPlaneMode mode) {
  const TSolverMesh mesh = SolverMeshOf(m);
  // Each check runs only when the ones before it found nothing, and the first fault returns at
  // once. An empty Refusal means the model passes.
  if (const auto found = FirstUnsolvableMaterial(mesh, mode))
    return {MaterialRefusal(m, found->Material, found->Fault, mode)};
  if (const auto found = FirstUnsolvableStrength(mesh, m.Strengths, mode))
    return {StrengthRefusal(found->Material, found->Fault)};
  if (const auto found = FirstMisshapenElement(mesh))
    return {ShapeRefusal(BlockOfSolverElement(m, found->Element), found->Fault)};
  if (const auto found = FirstUnheldPart(mesh))
    return {HeldRefusal(BlockOfSolverElement(m, found->FirstElement), found->Motion)};
  return {};
}

} // namespace orvane::session
