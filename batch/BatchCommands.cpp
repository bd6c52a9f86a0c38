/*
 * Holds the shared opening step and the info and save subcommands. Each subcommand builds a fresh
 * model, binds a project session to it, and opens the file through OpenForBatch before reading or
 * saving. A file that does not open therefore stops the command with an exception, which main
 * turns into exit status 1.
 */
#include "BatchCommands.h"

#include "model/Model.h"
#include "model/ProjectOpen.h"
#include "session/ProjectSession.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace orvane::batch {

void OpenForBatch(session::TProjectSession& session, const std::string& file) {
  // Reset comes before Open, so the file is read from the start-up defaults rather than from the
  // session's earlier state.
  session.Reset();
  if (session.Open(file) != TOpenResult::Opened)
    throw std::runtime_error(kProjectNotExist);
}

std::string AbsoluteWorkFolder(const std::string& folder) {
  std::string path = std::filesystem::absolute(folder).lexically_normal().string();
  // Strips the trailing separators that the normal form may keep, so "w/" ends in "/w". The root
  // "/" is kept, because a one-character path is left alone.
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

int Info(const TArguments& args, std::ostream& out) {
  if (args.size() != 1)
    throw EUsage{"info FILE.poj"};
  TModel model;
  session::TProjectSession project(model);
  OpenForBatch(project, args[0]);
  const TModel& m = project.Model();
  // Each report line is a name, a space and the value, so the output reads as key-value pairs.
  const auto line = [&out](const char* name, std::int64_t value) {
    out << name << ' ' << value << '\n';
  };
  line("level", ProjectLevel(project.BasePath()));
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
  TModel model;
  session::TProjectSession project(model);
  OpenForBatch(project, args[0]);
  project.SaveAs(args[1]);
  return 0;
}

} // namespace orvane::batch
