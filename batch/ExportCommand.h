#pragma once

#include "BatchCommands.h"

namespace orvane::batch {

// export FILE.poj OUT.vtu|OUT.msh [--level master|element|subelement] [--results WORKDIR]
int Export(const TArguments& args, std::ostream& out);

} // namespace orvane::batch
