/*
 * Adds to the Run Analyze menu an item for each quantity except Pressure and Energy, all disabled
 * at first. Each time the submenu is about to show, the items are enabled again from the result
 * file's first-line column count.
 */
#include "viewers/ResultQuantityMenu.h"

#include "analysis/ResultQuantities.h"
#include "analysis/ResultReaders.h"

#include <QAction>
#include <QMenu>

namespace orvane::viewers {

namespace {

// Pressure and Energy are left out because every result has them, so they need no column check.
bool IsFurther(const TResultQuantity& q) {
  return q.Id != TResultQuantityId::Pressure && q.Id != TResultQuantityId::Energy;
}

} // namespace

void AddResultQuantityItems(platform::TMenuItem& runAnalyze,
                            std::function<void(TResultQuantityId)> show,
                            std::function<std::string()> resultFile) {
  for (const TResultQuantity& q : ResultQuantities()) {
    if (!IsFurther(q))
      continue;
    platform::TMenuItem& item = runAnalyze.AddItem(q.MenuItemName, q.Caption);
    item.SetEnabled(false);
    item.OnClick = [show, id = q.Id] { show(id); };
  }
  // The hook is attached only when the item carries an action with a submenu. It captures
  // runAnalyze by reference and calls resultFile anew at each opening.
  if (QMenu* menu = runAnalyze.Action() ? QMenu::menuInAction(runAnalyze.Action()) : nullptr)
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&runAnalyze, resultFile] {
      UpdateResultQuantityItems(runAnalyze, resultFile());
    });
}

void UpdateResultQuantityItems(platform::TMenuItem& runAnalyze, const std::string& resultFile) {
  std::int32_t columns = 0;
  // Any failure while reading counts as zero columns, which disables every further item.
  try {
    columns = CountFirstLineWords(resultFile);
  } catch (...) {
    columns = 0; // no result yet: nothing beyond what every result has
  }
  for (const TResultQuantity& q : ResultQuantities())
    if (IsFurther(q))
      if (platform::TMenuItem* item = runAnalyze.Find(q.MenuItemName))
        item->SetEnabled(QuantityAvailable(q.Id, static_cast<std::size_t>(columns)));
}

} // namespace orvane::viewers
