#pragma once
// The subcommands of orvane-batch. Each takes its arguments (after the
// subcommand's name), writes its report to `out` and its failure to `err`,
// and returns the exit status.

#include "session/ProjectSession.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace orvane::batch {

using TArguments = std::vector<std::string>;

// Thrown for arguments that do not fit a subcommand; exit status 2.
struct EUsage {
  std::string text;
};

int Info(const TArguments& args, std::ostream& out);
int Save(const TArguments& args, std::ostream& out);

// Opens FILE.poj in `session` as the program opens it after start-up: from
// the start-up defaults, the base path FILE less its last four characters.
// Raises on every failure, "Project not exist" included.
void OpenForBatch(session::TProjectSession& session, const std::string& file);

// `folder` made absolute and normal, without a trailing separator. A solver
// reads in.txt's paths from its own folder, Analyze: a work folder named
// relative to ours would lead it nowhere.
std::string AbsoluteWorkFolder(const std::string& folder);

} // namespace orvane::batch
