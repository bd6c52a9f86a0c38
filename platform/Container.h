#pragma once
// Whatever controls can be placed on: a form's client area or a tab page.

class QWidget;

namespace orvane::platform {

class TContainer {
public:
  virtual ~TContainer() = default;
  virtual QWidget* ContainerWidget() const = 0;
};

} // namespace orvane::platform
