/*
 * Draws a log's points as a Qt chart that can be zoomed and panned, with a tooltip on the tapped
 * point. The constructor thins the points once and builds series, axes and tooltip; after that the
 * points stay fixed and only the time range moves. Wheel, pinch, pan and double click end in
 * setTimeRange(), while the Shift rectangle is left to QChartView. Either way the axis'
 * rangeChanged signal rebuilds the time labels and moves the tooltip, and a change of the plot
 * area also refits the value ticks. A tap stores an index into the points, which placeTip() turns
 * into a position each time.
 */
#include "ui/maintenance/LogChart.h"

#include "core/model/time/JalaliDate.h"

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QGraphicsItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScatterSeries>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace halvoro {

// The tooltip of the selected point: two white lines, the second bold, centred in a dark box.
class LogChartTip : public QGraphicsItem {
public:
    explicit LogChartTip(QGraphicsItem* parent) : QGraphicsItem(parent) {
        plain_.setPixelSize(12);
        bold_ = plain_;
        bold_.setBold(true);
    }

    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines) {
        // The bounds are measured from the lines, and the scene must be told before they change,
        // or traces of the old box could stay behind.
        prepareGeometryChange();
        lines_ = lines;
    }

    QRectF boundingRect() const override {
        if (lines_.size() < 2) return {};
        const QFontMetrics plain(plain_);
        const QFontMetrics bold(bold_);
        const int width =
            std::max(plain.horizontalAdvance(lines_[0]), bold.horizontalAdvance(lines_[1]));
        return {0, 0, double(width + 2 * kPadding),
                double(plain.height() + bold.height() + 2 * kPadding + kLineGap)};
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (lines_.size() < 2) return;
        const QRectF box = boundingRect();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(33, 33, 33, 235));
        painter->drawRoundedRect(box, 6, 6);
        painter->setPen(Qt::white);
        const int firstHeight = QFontMetrics(plain_).height();
        const QRectF inner = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        painter->setFont(plain_);
        painter->drawText(QRectF(inner.left(), inner.top(), inner.width(), firstHeight),
                          Qt::AlignCenter, lines_[0]);
        painter->setFont(bold_);
        painter->drawText(inner.adjusted(0, firstHeight + kLineGap, 0, 0), Qt::AlignCenter,
                          lines_[1]);
    }

private:
    static constexpr int kPadding = 8;
    static constexpr int kLineGap = 2;
    QFont plain_;
    QFont bold_;
    QStringList lines_;
};

namespace {

// "M/D\nHH:mm" of the UTC clock of `ms`, on the Jalali calendar.
QString logAxisLabel(qint64 ms) {
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    const JalaliDate day = JalaliDate::fromDate(utc.date()).value_or(JalaliDate{});
    return QStringLiteral("%1/%2<br>%3").arg(day.month).arg(day.day).arg(utc.toString("HH:mm"));
}

// The time axis' label steps in seconds: the first that keeps the labels apart is taken, and
// each label stands on a whole multiple of it on the UTC clock.
constexpr qint64 kLogTimeSteps[] = {
    60,     5 * 60,     15 * 60,    30 * 60,     3600,        3 * 3600,    6 * 3600,    12 * 3600,
    86'400, 2 * 86'400, 7 * 86'400, 14 * 86'400, 30 * 86'400, 91 * 86'400, 365 * 86'400};
// The room a turned time label takes along the axis.
constexpr int kLogTimeLabelRoom = 100;
// No zoom goes closer than a minute: the labels show minutes.
constexpr double kLogShortestSpanMs = 60'000;

} // namespace

LogChartView::LogChartView(const std::vector<LogPoint>& points, const LogTag& tag, int columns,
                           const QColor& textColor, QWidget* parent)
    : QChartView(parent), tag_(tag), points_(thinLogPoints(points, columns)) {
    const QColor colour(tag.color.r, tag.color.g, tag.color.b, tag.color.a);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    auto* line = new QLineSeries;
    QList<QPointF> xy;
    xy.reserve(qsizetype(points_.size()));
    for (const LogPoint& point : points_)
        xy.append(QPointF(double(point.ms), point.y));
    line->replace(xy);
    line->setName(QString::fromStdString(tag.title));
    // Markers only where each point can be told apart.
    line->setPointsVisible(points_.size() == points.size() && points_.size() <= 500);
    line->setPen(QPen(colour, 2));
    series_ = line;
    std::vector<QAbstractSeries*> drawn{line};
    if (!tag.lineChart) {
        // The fill under the steps, edged by the line on top only: the area's own pen would
        // outline its sides and base as well.
        auto* upper = new QLineSeries;
        upper->replace(xy);
        auto* area = new QAreaSeries(upper);
        // The area does not own its bound.
        upper->setParent(area);
        QColor fill = colour;
        fill.setAlphaF(0.3f);
        area->setBrush(fill);
        area->setPen(Qt::NoPen);
        // The fill goes to the front of the list, so it is added to the chart first and lies
        // beneath the line.
        drawn.insert(drawn.begin(), area);
    }
    for (QAbstractSeries* series : drawn)
        chart->addSeries(series);
    mark_ = new QScatterSeries;
    mark_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    mark_->setMarkerSize(12);
    mark_->setColor(colour);
    mark_->setBorderColor(Qt::white);
    chart->addSeries(mark_);

    time_ = new QCategoryAxis;
    time_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time_->setLabelsAngle(-45);
    time_->setLabelsColor(textColor);
    first_ = points_.empty() ? 0 : double(points_.front().ms);
    // A single point still gets a span of 1 ms, and no points the span 0 to 1, so the axis is
    // never empty.
    last_ = points_.empty() ? 1 : std::max(double(points_.back().ms), first_ + 1);
    values_ = new QValueAxis;
    values_->setTitleText(QString::fromStdString(tag.title));
    values_->setTitleBrush(textColor);
    values_->setLabelsColor(textColor);
    chart->addAxis(time_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    drawn.push_back(mark_);
    for (QAbstractSeries* series : drawn) {
        series->attachAxis(time_);
        series->attachAxis(values_);
    }
    // Set once every series is attached, which may fit the axes to the data.
    time_->setRange(first_, last_);
    // Taken from all the points, not the thinned ones, so the value range does not depend on
    // `columns`.
    const LogAxisRange range = logAxisRange(points, &tag);
    values_->setRange(range.min, range.max);

    // The view makes a chart of its own, which it lets go of when given another.
    QChart* made = this->chart();
    setChart(chart);
    delete made;
    setRenderHint(QPainter::Antialiasing);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setRubberBand(QChartView::HorizontalRubberBand);
    viewport()->grabGesture(Qt::PinchGesture);
    // As a child of the chart the tooltip is placed in the chart's coordinates and deleted with
    // it. It must exist before the signals below are connected, since placeTip() uses it.
    tip_ = new LogChartTip(chart);
    tip_->setZValue(100);
    tip_->hide();
    connect(time_, &QValueAxis::rangeChanged, this, [this] {
        relabelTime();
        placeTip();
    });
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        relabelTime();
        fitValueTicks();
        placeTip();
    });
    relabelTime();
}

std::pair<double, double> LogChartView::timeRange() const {
    return {time_->min(), time_->max()};
}

int LogChartView::valueTickCount() const {
    return values_->tickCount();
}

QStringList LogChartView::tooltipFor(const LogPoint& point, const LogTag& tag) {
    // The seconds the point falls in: a step's hold point shows the second before the change.
    const qint64 seconds = point.ms >= 0 ? point.ms / 1000 : -((-point.ms + 999) / 1000);
    return {logTimeText(seconds), QString::fromStdString(tag.title) + QStringLiteral(": ") +
                                      logDisplayValue(&tag, point.y)};
}

QStringList LogChartView::tooltipLines() const {
    return tip_->isVisible() ? tip_->lines() : QStringList();
}

QPointF LogChartView::positionOf(std::size_t index) const {
    // Goes from value to chart, to scene, to view; timeAt() goes the other way. An index past the
    // end makes at() throw.
    const LogPoint& point = points_.at(index);
    const QPointF inChart = chart()->mapToPosition(QPointF(double(point.ms), point.y), series_);
    return mapFromScene(chart()->mapToScene(inChart));
}

double LogChartView::timeAt(double x) const {
    // Only x matters here, so the plot's middle serves as y. Beside the plot the result can lie
    // outside the axis' range, which is why zoomAround() clamps it.
    const QPointF inChart =
        chart()->mapFromScene(mapToScene(QPoint(int(x), int(chart()->plotArea().center().y()))));
    return chart()->mapToValue(inChart, series_).x();
}

void LogChartView::setTimeRange(double lo, double hi) {
    const double whole = last_ - first_;
    // The span is settled first, then moved inside the data, so a pan stops at the edge instead of
    // shrinking the view. With data from 0 to 100 s, a request for 90 to 130 s is widened to 60 s
    // and shown as 40 to 100 s. The inner min() keeps the clamp's bounds in order when the whole
    // log is shorter than a minute.
    const double span = std::clamp(hi - lo, std::min(kLogShortestSpanMs, whole), whole);
    lo = std::clamp(lo, first_, last_ - span);
    time_->setRange(lo, lo + span);
}

void LogChartView::zoomAround(double x, double factor) {
    const double at = std::clamp(timeAt(x), time_->min(), time_->max());
    // Both sides shrink by the same factor, so the time under the pointer stays put: 0 to 1000
    // around 250 with factor 0.8 becomes 50 to 850, and 250 is still a quarter of the way in.
    setTimeRange(at - (at - time_->min()) * factor, at + (time_->max() - at) * factor);
}

void LogChartView::relabelTime() {
    // New labels can change the layout and so call this again through the chart's signals; the
    // nested call returns at once.
    if (relabelling_) return;
    relabelling_ = true;
    for (const QString& label : time_->categoriesLabels())
        time_->remove(label);
    const double lo = time_->min();
    const double hi = time_->max();
    // A plot 650 px wide has room for 6 labels. For a span of one day, 3-hour steps would give 8,
    // so the 6-hour step with 4 is taken.
    const int most = std::max(2, int(chart()->plotArea().width()) / kLogTimeLabelRoom);
    qint64 step = 0;
    for (const qint64 each : kLogTimeSteps)
        if ((hi - lo) / (double(each) * 1000) <= most) {
            step = each * 1000;
            break;
        }
    if (step == 0) {
        constexpr qint64 year = kLogTimeSteps[std::size(kLogTimeSteps) - 1];
        // Past the table the step is a whole number of 365-day years: 20 of them with room for 6
        // labels give a step of 4.
        step = qint64(std::ceil((hi - lo) / most / double(year * 1000))) * year * 1000;
    }
    // Starts at the first multiple of the step not before the axis' start: with hourly steps, an
    // axis from 10:20 gets its first label at 11:00.
    for (qint64 at = qint64(std::ceil(lo / double(step))) * step; double(at) <= hi; at += step)
        time_->append(logAxisLabel(at), double(at));
    relabelling_ = false;
}

void LogChartView::fitValueTicks() {
    // As many labels as stand apart, up to the usual five.
    const int line = QFontMetrics(values_->labelsFont()).height();
    // Each label is given two line heights: 100 px with lines of 15 px gives 100 / 30 + 1 = 4
    // ticks.
    const int fit = int(chart()->plotArea().height()) / std::max(1, 2 * line) + 1;
    const int ticks = std::clamp(fit, 2, 5);
    if (values_->tickCount() != ticks) values_->setTickCount(ticks);
}

void LogChartView::tapAt(QPointF pos) {
    std::optional<std::size_t> nearest;
    double best = kTapRadius;
    if (!points_.empty() && chart()->plotArea().width() > 0) {
        const double perPixel = (time_->max() - time_->min()) / chart()->plotArea().width();
        const double at = timeAt(pos.x());
        // The radius in time: at one minute per pixel it is 24 minutes. It narrows the search to
        // the points that could be near enough, and the binary search relies on the points being
        // in time order. The true distance, height included, is then measured in pixels, and of
        // two equally near points the later wins.
        const double reach = kTapRadius * perPixel;
        auto from =
            std::lower_bound(points_.begin(), points_.end(), at - reach,
                             [](const LogPoint& p, double ms) { return double(p.ms) < ms; });
        for (auto it = from; it != points_.end() && double(it->ms) <= at + reach; ++it) {
            const std::size_t index = std::size_t(it - points_.begin());
            const double distance = QLineF(positionOf(index), pos).length();
            if (distance <= best) {
                best = distance;
                nearest = index;
            }
        }
    }
    selected_ = nearest;
    if (selected_) {
        const LogPoint& point = points_[*selected_];
        mark_->replace(QList<QPointF>{QPointF(double(point.ms), point.y)});
        tip_->setLines(tooltipFor(point, tag_));
    } else {
        mark_->clear();
    }
    placeTip();
}

void LogChartView::placeTip() {
    if (!selected_) {
        tip_->hide();
        return;
    }
    const LogPoint& point = points_[*selected_];
    const QRectF plot = chart()->plotArea();
    const QPointF at = chart()->mapToPosition(QPointF(double(point.ms), point.y), series_);
    // A point panned out of sight takes its tooltip along; it comes back with the point.
    if (!plot.adjusted(-1, -1, 1, 1).contains(at)) {
        tip_->hide();
        return;
    }
    const QRectF box = tip_->boundingRect();
    constexpr double kTipGap = 10;
    // Centred over the point but kept inside the plot: with the plot starting at 50, a box 160
    // wide over a point at 60 moves from -20 to 50. The max() keeps the bounds in order when the
    // box is wider than the plot.
    double x = std::clamp(at.x() - box.width() / 2, plot.left(),
                          std::max(plot.left(), plot.right() - box.width()));
    double y = at.y() - box.height() - kTipGap;
    if (y < plot.top()) y = at.y() + kTipGap;
    tip_->setPos(x, y);
    tip_->show();
}

void LogChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        // From here to the release the base class gets the mouse events, even if Shift is let go
        // earlier.
        selecting_ = true;
        QChartView::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        panning_ = false;
        pressAt_ = event->position();
        lastAt_ = pressAt_;
    }
    event->accept();
}

void LogChartView::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (!pressed_) return;
    if (!panning_ &&
        (event->position() - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    panning_ = true;
    // By the values under the pointer: the axis may run either way.
    const double shift = timeAt(lastAt_.x()) - timeAt(event->position().x());
    lastAt_ = event->position();
    setTimeRange(time_->min() + shift, time_->max() + shift);
}

void LogChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (selecting_) {
        selecting_ = false;
        QChartView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The second release of a double click ends here, as the double click does not set `pressed_`;
    // only the first click counts as a tap.
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    if (!panning_) tapAt(event->position());
    panning_ = false;
}

void LogChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) setTimeRange(first_, last_);
}

void LogChartView::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 units. One notch forward scales the span by 0.8, two by 0.64, one back
    // by 1.25; a purely sideways scroll is left to others.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        event->ignore();
        return;
    }
    event->accept();
    zoomAround(event->position().x(), std::pow(0.8, notches));
}

bool LogChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // The factor is the change since the last event, so the steps multiply up. Fingers
            // spreading by 1.25 scale the span by 0.8.
            if ((pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) &&
                pinch->scaleFactor() > 0)
                zoomAround(viewport()->mapFromGlobal(pinch->centerPoint()).x(),
                           1 / pinch->scaleFactor());
            gestures->accept(pinch);
            return true;
        }
    }
    return QChartView::viewportEvent(event);
}

} // namespace halvoro
