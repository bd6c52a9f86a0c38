#include "BatchCommands.h"

#include "model/Model.h"
#include "model/ProjectOpen.h"

#include <ostream>
#include <stdexcept>

namespace orvane::batch {

namespace {

std::string BasePath(const std::string& file) {
  return ProjectBasePathOf(file);
}

} // namespace

void OpenForBatch(const std::string& file) {
  TModel& m = TheModel();
  if (OpenProject(m, BasePath(file)) != TOpenResult::Opened)
    throw std::runtime_error(kProjectNotExist);
}

int Info(const TArguments& args, std::ostream& out) {
  if (args.size() != 1)
    throw EUsage{"info FILE.poj"};
  OpenForBatch(args[0]);
  const TModel& m = TheModel();
  const auto line = [&out](const char* name, std::int64_t value) {
    out << name << ' ' << value << '\n';
  };
  line("level", ProjectLevel(BasePath(args[0])));
  line("ncol", m.ncol);
  line("nrow", m.nrow);
  line("NEX", m.NEX());
  line("NEY", m.NEY());
  line("NSX", m.NSX());
  line("NSY", m.NSY());
  line("materials", m.MaterialCount);
  line("existing_blocks", std::int64_t(m.ExistingBlocks.size()));
  line("existing_elements", std::int64_t(m.ExistingElements.size()));
  line("existing_subelements", std::int64_t(m.ExistingSubElements.size()));
  line("used_subnodes", std::int64_t(m.SubUsedNodes.size()));
  line("tractions", std::int64_t(m.Tractions.size()));
  line("kinematics", std::int64_t(m.Kinematics.size()));
  return 0;
}

int Save(const TArguments& args, std::ostream&) {
  if (args.size() != 2)
    throw EUsage{"save FILE.poj NEW.poj"};
  OpenForBatch(args[0]);
  SaveProject(TheModel(), BasePath(args[1]));
  return 0;
}

} // namespace orvane::batch
