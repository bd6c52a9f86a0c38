#pragma once
// Everything of a model that an apply step may change, in a form that
// compares with == and prints when it differs: the project files'
// texts and the derived mesh's sizes.

#include "model/Model.h"
#include "model/ProjectFiles.h"
#include "model/StrengthFile.h"

#include <ostream>
#include <string>

namespace orvane::testing {

struct TModelSnapshot {
  std::string Files;
  std::string Mesh;

  explicit TModelSnapshot(const TModel& m)
      : Files(PojFileText(m) + DivFileText(m) + UnmFileText(m) + UbmFileText(m) + MtlFileText(m) +
              TrcFileText(m) + KinFileText(m) + StrFileText(m)),
        Mesh(MeshText(m)) {}

  bool operator==(const TModelSnapshot&) const = default;

private:
  static std::string MeshText(const TModel& m) {
    std::string text = "grid lines " + std::to_string(m.XGridLines.size()) + " x " +
                       std::to_string(m.YGridLines.size()) + ", existing blocks";
    for (std::int32_t block : m.ExistingBlocks)
      text += " " + std::to_string(block);
    text += ", elements " + std::to_string(m.Elements.size()) + ", sub-nodes " +
            std::to_string(m.SubNodes.size()) + ", boundary nodes";
    for (const auto* list : {&m.Tractions, &m.Kinematics})
      for (const TBoundary& b : *list)
        text += " " + std::to_string(b.SubElementNodeList.size());
    return text;
  }
};

inline std::ostream& operator<<(std::ostream& out, const TModelSnapshot& s) {
  return out << s.Mesh << "\n" << s.Files;
}

} // namespace orvane::testing
