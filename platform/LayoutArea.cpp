#include "platform/LayoutArea.h"

#include <QResizeEvent>

namespace orvane::platform {

void TLayoutArea::Anchor(QWidget* control, TAnchors anchors) {
  for (auto& entry : anchored_) {
    if (entry.Control == control) {
      entry.Anchors = anchors;
      return;
    }
  }
  anchored_.push_back({control, anchors, {}, {}, false});
  // On an area already laid out the distances are the present ones.
  if (isVisible()) {
    anchored_.back().Design = control->geometry();
    anchored_.back().AreaDesign = size();
    anchored_.back().Captured = true;
  }
}

void TLayoutArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize area = event->size();
  for (auto& entry : anchored_) {
    if (!entry.Control)
      continue;
    // The distances are those of the first real layout: the control was
    // placed for the area as it first appears.
    if (!entry.Captured) {
      entry.Design = entry.Control->geometry();
      entry.AreaDesign = area;
      entry.Captured = true;
      continue;
    }
    const int dw = area.width() - entry.AreaDesign.width();
    const int dh = area.height() - entry.AreaDesign.height();
    QRect r = entry.Design;
    const bool left = entry.Anchors & akLeft, right = entry.Anchors & akRight;
    const bool top = entry.Anchors & akTop, bottom = entry.Anchors & akBottom;
    if (left && right)
      r.setWidth(entry.Design.width() + dw);
    else if (right)
      r.moveLeft(entry.Design.left() + dw);
    if (top && bottom)
      r.setHeight(entry.Design.height() + dh);
    else if (bottom)
      r.moveTop(entry.Design.top() + dh);
    entry.Control->setGeometry(r);
  }
}

} // namespace orvane::platform
