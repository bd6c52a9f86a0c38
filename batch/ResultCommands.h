#pragma once
// The result set of a work folder as text for other programs: a section
// along a line, and the table of every node (and triangle centre).

#include "BatchCommands.h"

namespace orvane::batch {

// section WORKDIR X1 Y1 X2 Y2 [--points N] [--quantity NAME]: the CSV of
// the section on standard output, every quantity the results carry when
// none is named.
int Section(const TArguments& args, std::ostream& out);

// table WORKDIR OUT.csv [--centres]: the table written through a temporary
// file; the report names the file and counts its rows.
int Table(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
