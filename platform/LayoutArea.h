#pragma once
// Inside the platform only: the widget that controls sit on, keeping
// anchored controls at their distances from the anchored sides.

#include "platform/Types.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace orvane::platform {

class TLayoutArea : public QWidget {
public:
  explicit TLayoutArea(QWidget* parent = nullptr) : QWidget(parent) {}
  void Anchor(QWidget* control, TAnchors anchors);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct TAnchored {
    QPointer<QWidget> Control;
    TAnchors Anchors = 0;
    QRect Design;
    QSize AreaDesign;
    bool Captured = false;
  };
  std::vector<TAnchored> anchored_;
};

} // namespace orvane::platform
