#pragma once

#include "core/model/item/LogTag.h"
#include "ui/maintenance/LogWindow.h"

#include <QChartView>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QCategoryAxis;
class QScatterSeries;
class QValueAxis;

namespace halvoro {

class LogChartTip;

// The chart of a log: one series in the tag's colour, a line or a filled step area, over a time
// axis whose labels are the Jalali month and day and the UTC clock.
//
// Zoom and pan move the time axis only, within the span of the points: the mouse wheel zooms
// around the pointer, as does a pinch around its centre; dragging pans; dragging with Shift held
// draws the selection rectangle that the time axis then spans; a double click shows the whole
// span again (the wheel and the rectangle both zoom in, so that is the way back).
//
// A tap selects the nearest point and shows its tooltip: a dark box with the point's date-time
// over "<tag title>: <its display value>" in bold. A tap away from every point hides it.
class LogChartView : public QChartView {
    Q_OBJECT
public:
    // How near a tap must come to a point to select it.
    static constexpr int kTapRadius = 24;

    // `points` thinned to `columns`; markers only where every point is drawn.
    LogChartView(const std::vector<LogPoint>& points, const LogTag& tag, int columns,
                 const QColor& textColor, QWidget* parent = nullptr);

    // The points drawn, oldest first.
    const std::vector<LogPoint>& points() const { return points_; }
    // The time axis' span in ms since the epoch.
    std::pair<double, double> timeRange() const;
    // Selects the point nearest to `pos` (in the view's coordinates) within kTapRadius and shows
    // its tooltip; hides it when none is that near.
    void tapAt(QPointF pos);
    // The selected point's index in points(), if any.
    std::optional<std::size_t> selected() const { return selected_; }
    // The tooltip's two lines while it shows, else none.
    QStringList tooltipLines() const;
    // Where point `index` is drawn, in the view's coordinates.
    QPointF positionOf(std::size_t index) const;
    // The value axis' labels as drawn.
    int valueTickCount() const;

    // The tooltip's lines for `point`: its date-time as the list shows it, then the tag's title
    // and the value's display text.
    static QStringList tooltipFor(const LogPoint& point, const LogTag& tag);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setTimeRange(double lo, double hi);
    void zoomAround(double x, double factor);
    double timeAt(double x) const;
    void relabelTime();
    void fitValueTicks();
    void placeTip();

    LogTag tag_;
    std::vector<LogPoint> points_;
    QCategoryAxis* time_ = nullptr;
    QValueAxis* values_ = nullptr;
    // The line through the points, over the fill of a step chart.
    QAbstractSeries* series_ = nullptr;
    QScatterSeries* mark_ = nullptr;
    LogChartTip* tip_ = nullptr;
    double first_ = 0;
    double last_ = 1;
    std::optional<std::size_t> selected_{};
    // A press of the left button without Shift: a tap, or a pan once it moves.
    bool pressed_ = false;
    bool panning_ = false;
    // The press went to the selection rectangle.
    bool selecting_ = false;
    QPointF pressAt_{};
    QPointF lastAt_{};
    bool relabelling_ = false;
};

} // namespace halvoro
