/*
 * Shows one result section in a form whose plot widget fills the client area and paints the layout
 * that Plot computes at the widget's present size and font. ShowSection and ClearSection set or
 * drop the section, update whether Save and Copy are enabled, and schedule a repaint. Csv feeds
 * both Copy and Save, and with no section the widget shows kLineMissesMesh instead of a plot.
 */
#include "viewers/SectionViewer.h"

#include "model/InOutError.h"
#include "model/TextWriter.h"
#include "platform/Application.h"
#include "viewers/ViewerFrame.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

namespace orvane::viewers {

using platform::TMenuItem;

namespace {

// Only the File menu is returned; the constructor finds the Edit menu and both items by name.
TMenuItem& BuildMenus(platform::TForm& form) {
  TMenuItem& file = form.Menu().AddMenu("FileMenu", "&File");
  file.AddItem("SaveMenuItem", "&Save...").SetShortCut("Ctrl+S");
  TMenuItem& edit = form.Menu().AddMenu("EditMenu", "&Edit");
  edit.AddItem("CopyMenuItem", "&Copy").SetShortCut("Ctrl+C");
  return file;
}

// The layout gets the width of a '0' as its character width and the font's line height.
scene::TPlotMetrics MetricsOf(const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  return {metrics.horizontalAdvance(QLatin1Char('0')), metrics.height()};
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Paints the plot laid out for its size; it fills the form's client area.
class TSectionPlotWidget : public QWidget {
public:
  // The widget takes the client area's size now and again on each resize, through the event filter
  // it installs on that area.
  TSectionPlotWidget(QWidget* clientArea, const TSectionViewerForm& form)
      : QWidget(clientArea), form_(form) {
    setObjectName("SectionPlot");
    setGeometry(0, 0, clientArea->width(), clientArea->height());
    clientArea->installEventFilter(this);
  }

protected:
  // The base result is returned, so the resize still reaches the client area.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == parentWidget())
      setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!form_.HasSection()) {
      painter.drawText(rect(), Qt::AlignCenter, Text(kLineMissesMesh));
      return;
    }
    // The plot is laid out again on every paint, so it always matches the widget's size.
    const scene::TSectionPlot plot = form_.Plot();
    const QFontMetrics metrics(font());
    const QRectF area(QPointF(plot.Left, plot.Top), QPointF(plot.Right, plot.Bottom));

    // Grid lines at the ticks, light, under the curve.
    painter.setPen(QPen(QColor(220, 220, 220), 0));
    for (const scene::TPlotTick& tick : plot.XTicks)
      painter.drawLine(QPointF(tick.Pixel, plot.Top), QPointF(tick.Pixel, plot.Bottom));
    for (const scene::TPlotTick& tick : plot.YTicks)
      painter.drawLine(QPointF(plot.Left, tick.Pixel), QPointF(plot.Right, tick.Pixel));

    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(area);
    const int line = metrics.height();
    // Tick labels are centred under their ticks. For example, a label 30 pixels wide at pixel 100
    // starts at 85.
    for (const scene::TPlotTick& tick : plot.XTicks) {
      painter.drawLine(QPointF(tick.Pixel, plot.Bottom),
                       QPointF(tick.Pixel, plot.Bottom + scene::kPlotTickLength));
      const QString label = Text(tick.Label);
      const double width = metrics.horizontalAdvance(label);
      painter.drawText(
          QPointF(tick.Pixel - width / 2, plot.Bottom + scene::kPlotTickLength + metrics.ascent()),
          label);
    }
    // Y labels end 2 pixels left of the tick and are shifted down by half the ascent to sit level
    // with it.
    for (const scene::TPlotTick& tick : plot.YTicks) {
      painter.drawLine(QPointF(plot.Left - scene::kPlotTickLength, tick.Pixel),
                       QPointF(plot.Left, tick.Pixel));
      const QString label = Text(tick.Label);
      const double width = metrics.horizontalAdvance(label);
      painter.drawText(QPointF(plot.Left - scene::kPlotTickLength - 2 - width,
                               tick.Pixel + metrics.ascent() / 2.0 - 1),
                       label);
    }
    // The x title goes one line below the tick labels, centred on the frame; the title goes half a
    // line from the top.
    const QString xTitle = Text(plot.XTitle);
    painter.drawText(QPointF((plot.Left + plot.Right - metrics.horizontalAdvance(xTitle)) / 2,
                             plot.Bottom + scene::kPlotTickLength + line + metrics.ascent()),
                     xTitle);
    painter.drawText(QPointF(plot.Left, line / 2.0 + metrics.ascent()), Text(plot.Title));

    painter.setRenderHint(QPainter::Antialiasing);
    // The clip reaches 2 pixels past the frame so the curve's 1.5 pixel pen is not cut along the
    // edges.
    painter.setClipRect(area.adjusted(-2, -2, 2, 2));
    painter.setPen(QPen(QColor(0, 0, 200), 1.5));
    // Each run is one unbroken piece of the curve. A run of one point is drawn as a filled dot of
    // radius 2, since a path with only a start point strokes nothing.
    for (const auto& run : plot.Runs) {
      if (run.size() == 1) {
        painter.setBrush(QColor(0, 0, 200));
        painter.drawEllipse(QPointF(run[0].X, run[0].Y), 2.0, 2.0);
        continue;
      }
      QPainterPath path(QPointF(run[0].X, run[0].Y));
      for (std::size_t i = 1; i < run.size(); ++i)
        path.lineTo(run[i].X, run[i].Y);
      painter.strokePath(path, painter.pen());
    }
  }

private:
  const TSectionViewerForm& form_;
};

} // namespace

TSectionViewerForm::TSectionViewerForm()
    : platform::TForm("SectionViewerForm"), FileMenu(BuildMenus(*this)),
      SaveMenuItem(*Menu().Find("SaveMenuItem")), EditMenu(*Menu().Find("EditMenu")),
      CopyMenuItem(*Menu().Find("CopyMenuItem")) {
  SetCaption("Section");
  SetBounds(240, 380, 520, 320);
  SetConstraints(200, 150, 0, 0);
  UseViewerFrame(*this);
  SaveMenuItem.OnClick = [this] { SaveMenuItemClick(); };
  CopyMenuItem.OnClick = [this] { CopyMenuItemClick(); };
  plotWidget_ = new TSectionPlotWidget(ClientWidget(), *this);
  // No section is set yet, so Save and Copy start disabled.
  UpdateItems();
}

void TSectionViewerForm::UpdateItems() {
  SaveMenuItem.SetEnabled(HasSection());
  CopyMenuItem.SetEnabled(HasSection());
}

void TSectionViewerForm::ShowSection(TSection section, TResultQuantityId quantity) {
  // The section is taken by move; the window is updated and repainted before it is shown.
  section_ = std::move(section);
  quantity_ = quantity;
  UpdateItems();
  plotWidget_->update();
  Show();
}

void TSectionViewerForm::ClearSection() {
  // quantity_ is kept, and the widget repaints to show the empty-plot text.
  section_.reset();
  UpdateItems();
  plotWidget_->update();
}

scene::TSectionPlot TSectionViewerForm::Plot() const {
  if (!section_)
    return {};
  return scene::LayoutSectionPlot(*section_, quantity_, plotWidget_->width(), plotWidget_->height(),
                                  MetricsOf(*plotWidget_));
}

std::string TSectionViewerForm::Csv() const {
  if (!section_)
    return {};
  // A report takes every quantity the result carries, not only the one
  // plotted: the plot is for looking, the table for the numbers.
  std::size_t columns = 0;
  // The widest sample decides the columns. For example, samples with 4 and 8 columns give the
  // quantities available with 8.
  for (const TSectionSample& sample : section_->Samples)
    columns = std::max(columns, sample.Columns.size());
  const std::vector<TResultQuantityId> all = AvailableQuantities(columns);
  return SectionCsv(*section_, all);
}

platform::TFileDialogSpec TSectionViewerForm::SaveDialog() {
  return {"csv", "CSV File(*.csv)|*.csv|All(*.*)|*.*"};
}

void TSectionViewerForm::SaveMenuItemClick() {
  if (!section_)
    return;
  platform::IDialogs& dialogs = platform::Application().Dialogs();
  const std::optional<std::string> name = dialogs.ExecuteSaveDialog(SaveDialog());
  if (!name)
    return;
  // Only EInOutError is caught here; any other exception leaves the handler.
  std::string failure;
  try {
    // A failed write leaves a file of that name as it was.
    WriteFileReplacing(*name, Csv());
  } catch (const EInOutError& error) {
    failure = error.what();
  }
  // Outside the handler: a box shown while an error is handled is the one an
  // escaped error brings.
  if (!failure.empty())
    dialogs.ShowMessage(kSectionNotWritten + *name + "\n" + failure);
}

void TSectionViewerForm::CopyMenuItemClick() {
  if (!section_)
    return;
  // The clipboard gets the same CSV text that Save writes.
  QGuiApplication::clipboard()->setText(Text(Csv()));
}

} // namespace orvane::viewers
