#pragma once
// The Run Analyze items of the quantities beyond Pressure and Energy. They
// are usable only when the result file carries the solver's eight columns;
// the file is looked at again whenever the submenu opens, as the solver may
// have finished since.

#include "analysis/ResultQuantities.h"
#include "platform/Menus.h"

#include <functional>
#include <string>

namespace orvane::viewers {

// Appends one item per further quantity (ResultQuantities order), each
// calling `show` with its quantity, all disabled at first.
void AddResultQuantityItems(platform::TMenuItem& runAnalyze,
                            std::function<void(TResultQuantityId)> show,
                            std::function<std::string()> resultFile);

// Enables each further quantity's item when the file's first line has the
// columns it needs; a file that cannot be read enables none.
void UpdateResultQuantityItems(platform::TMenuItem& runAnalyze, const std::string& resultFile);

} // namespace orvane::viewers
