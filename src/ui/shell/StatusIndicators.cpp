/*
 * Draws the small status glyphs of the shell and keeps them in step with what they stand for.
 * `GlyphView` paints from a stored glyph, signal level and turn, and the three widgets built
 * around it decide what it shows. `ConnectionStatus` maps a board's connection mode to a glyph and
 * redraws on the board's signal, `ServerConnectionStatus` polls the broker's clients on a timer,
 * and `RefreshButton` feeds an animation into the glyph's turn. The view's setters only store
 * values and ask for a repaint.
 */
#include "ui/shell/StatusIndicators.h"

#include "core/link/BoardSession.h"
#include "core/link/MQTTServer.h"
#include "core/link/MqttConnection.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/AppLogger.h"
#include "ui/toolkit/controls/AppbarButton.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace halvoro {

namespace {

constexpr int kStatusIndicatorsIconSide = 30;
constexpr int kBarsSide = 20;
constexpr int kBars = 4;
constexpr int kSignalTop = 31;
// The broker's link type of a board on a cellular link, whose pings carry its signal.
constexpr std::int64_t kCellularLink = 3;

// A cloud's outline in `r`: a flat base under a small bump at the left, a large one on top and
// a middle one at the right, so that it reads as a cloud even at 24 px.
QPainterPath cloudPath(const QRectF& r) {
    const auto at = [&r](qreal x, qreal y) {
        return QPointF(r.left() + x * r.width(), r.top() + y * r.height());
    };
    const auto circle = [&](qreal x, qreal y, qreal radius) {
        QPainterPath path;
        path.addEllipse(at(x, y), radius * r.width(), radius * r.height());
        return path;
    };
    QPainterPath base;
    base.addRoundedRect(QRectF(at(0.06, 0.52), at(0.94, 0.82)), 0.15 * r.width(),
                        0.15 * r.height());
    // Uniting the shapes and simplifying the result leaves a single contour; otherwise
    // `drawCloudOff`, which strokes the path, would show the edges where the circles and the base
    // overlap.
    return base.united(circle(0.3, 0.55, 0.17))
        .united(circle(0.5, 0.42, 0.24))
        .united(circle(0.74, 0.56, 0.17))
        .simplified();
}

// The cloud filled, with a tick cut out of it: connected.
void drawCloudWithTick(QPainter& p, const QRectF& r, const QPen& pen) {
    // The tick is cut in a separate transparent image, because clearing pixels straight on the
    // widget would also wipe what lies behind the cloud. The image has the device's real pixel
    // size, so at a ratio of 2 a 30 px view gets 60 x 60 pixels and stays sharp.
    const qreal ratio = p.device()->devicePixelRatioF();
    QImage layer(QSize(p.device()->width(), p.device()->height()) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter cut(&layer);
    cut.setRenderHint(QPainter::Antialiasing);
    cut.setPen(Qt::NoPen);
    cut.setBrush(pen.color());
    cut.drawPath(cloudPath(r));
    cut.setCompositionMode(QPainter::CompositionMode_Clear);
    QPen tick = pen;
    tick.setWidthF(pen.widthF() * 1.1);
    cut.setPen(tick);
    cut.setBrush(Qt::NoBrush);
    const auto at = [&r](qreal x, qreal y) {
        return QPointF(r.left() + x * r.width(), r.top() + y * r.height());
    };
    cut.drawPolyline(QPolygonF{at(0.35, 0.6), at(0.46, 0.71), at(0.66, 0.46)});
    // Painting on the image has to end before it is used as a source.
    cut.end();
    p.drawImage(QPointF(0, 0), layer);
}

// The cloud's outline struck through: no connection.
void drawCloudOff(QPainter& p, const QRectF& r) {
    p.setBrush(Qt::NoBrush);
    p.drawPath(cloudPath(r));
    p.drawLine(QPointF(r.left() + 0.08 * r.width(), r.top() + 0.12 * r.height()),
               QPointF(r.left() + 0.92 * r.width(), r.top() + 0.94 * r.height()));
}

} // namespace

GlyphView::GlyphView(StatusGlyph glyph, QColor colour, QColor dimmed, int side, QWidget* parent)
    : QWidget(parent), glyph_(glyph), colour_(colour), dimmed_(dimmed) {
    setFixedSize(side, side);
    // Mouse events pass through to the widget below; a button would otherwise miss the clicks on
    // its own picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Leaving `level` out clears the bars of an earlier signal.
void GlyphView::setGlyph(StatusGlyph glyph, int level) {
    glyph_ = glyph;
    level_ = level;
    update();
}

void GlyphView::setTurn(qreal turns) {
    turns_ = turns;
    update();
}

void GlyphView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2 px inset keeps the strokes inside the widget. The pen is a twelfth of what remains but
    // at least 1.5: a 30 px view gives 26 / 12, about 2.2, while a 20 px view gives 16 / 12, about
    // 1.3, and so takes 1.5.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    const QPointF c = r.center();
    QPen pen(colour_, std::max(1.5, r.width() / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (glyph_) {
    case StatusGlyph::wifi:
        // `drawArc` counts in sixteenths of a degree, so each arc runs from 45 to 135 degrees,
        // centred on the dot drawn after the loop. At an inner width of 26 the radii are 4.16,
        // 8.32 and 12.48.
        for (int arc = 1; arc <= 3; ++arc) {
            const qreal radius = r.width() * 0.16 * arc;
            p.drawArc(QRectF(c.x() - radius, r.bottom() - radius - 2, 2 * radius, 2 * radius),
                      45 * 16, 90 * 16);
        }
        p.drawPoint(QPointF(c.x(), r.bottom() - 2));
        break;
    case StatusGlyph::signalBars: {
        // In a 20 px view the inner square is 16, so `bar` is 2: the bars start every 4 px, are
        // 2.8 wide and rise to 4, 8, 12 and 16. With a level of 2 the first two take the full
        // colour and the others the dimmed one.
        const qreal bar = r.width() / (2 * kBars);
        for (int i = 0; i < kBars; ++i) {
            const qreal height = r.height() * (i + 1) / kBars;
            p.fillRect(QRectF(r.left() + i * 2 * bar, r.bottom() - height, bar * 1.4, height),
                       i < level_ ? colour_ : dimmed_);
        }
        break;
    }
    case StatusGlyph::globe:
        p.drawEllipse(r);
        p.drawEllipse(QRectF(c.x() - r.width() / 4, r.top(), r.width() / 2, r.height()));
        p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        break;
    case StatusGlyph::wiredTree: {
        const QSizeF box(r.width() / 3, r.height() / 4);
        p.drawRect(QRectF(QPointF(c.x() - box.width() / 2, r.top()), box));
        p.drawRect(QRectF(QPointF(r.left(), r.bottom() - box.height()), box));
        p.drawRect(QRectF(QPointF(r.right() - box.width(), r.bottom() - box.height()), box));
        p.drawLine(QPointF(c.x(), r.top() + box.height()), QPointF(c.x(), c.y()));
        p.drawLine(QPointF(r.left() + box.width() / 2, c.y()),
                   QPointF(r.right() - box.width() / 2, c.y()));
        p.drawLine(QPointF(r.left() + box.width() / 2, c.y()),
                   QPointF(r.left() + box.width() / 2, r.bottom() - box.height()));
        p.drawLine(QPointF(r.right() - box.width() / 2, c.y()),
                   QPointF(r.right() - box.width() / 2, r.bottom() - box.height()));
        break;
    }
    case StatusGlyph::warning: {
        QPainterPath triangle;
        triangle.moveTo(c.x(), r.top());
        triangle.lineTo(r.bottomRight());
        triangle.lineTo(r.bottomLeft());
        triangle.closeSubpath();
        p.drawPath(triangle);
        p.drawLine(QPointF(c.x(), r.top() + r.height() * 0.35),
                   QPointF(c.x(), r.top() + r.height() * 0.65));
        p.drawPoint(QPointF(c.x(), r.top() + r.height() * 0.82));
        break;
    }
    case StatusGlyph::block:
        p.drawEllipse(r);
        p.drawLine(QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.8),
                   QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.2));
        break;
    case StatusGlyph::cloudDone:
    case StatusGlyph::cloudOff:
        if (glyph_ == StatusGlyph::cloudDone)
            drawCloudWithTick(p, r, pen);
        else
            drawCloudOff(p, r);
        break;
    case StatusGlyph::sync:
        // Moving the origin to the centre and back makes the glyph turn about its own centre
        // instead of the widget's corner.
        p.translate(c);
        p.rotate(turns_ * 360);
        p.translate(-c);
        p.drawArc(r.adjusted(3, 3, -3, -3), 30 * 16, 150 * 16);
        p.drawArc(r.adjusted(3, 3, -3, -3), 210 * 16, 150 * 16);
        break;
    }
}

std::pair<StatusGlyph, int> ConnectionStatus::getImage(const BoardSession& board,
                                                       std::optional<ConnectionMode> mode) {
    // A mode passed in wins over the board's own, but the link type and signal still come from the
    // board's report.
    switch (mode.value_or(board.connectionMode())) {
    case ConnectionMode::Local:
        return {StatusGlyph::wifi, 0};
    case ConnectionMode::Internet:
        if (board.report().connType == kCellularLink)
            return {StatusGlyph::signalBars, signalBars(board.report().signal)};
        return {StatusGlyph::globe, 0};
    case ConnectionMode::Wire:
        return {StatusGlyph::wiredTree, 0};
    case ConnectionMode::Blocked:
        return {StatusGlyph::block, 0};
    case ConnectionMode::NotConnected:
        break;
    }
    return {StatusGlyph::warning, 0};
}

int ConnectionStatus::signalBars(std::int64_t signal) {
    const std::int64_t clamped = std::clamp<std::int64_t>(signal, 0, kSignalTop);
    // Adding half the divisor rounds to the nearest bar: 3 gives 27 / 31 = 0, 4 gives 31 / 31 = 1,
    // 16 gives 79 / 31 = 2 and 31 gives 139 / 31 = 4. One bar therefore starts at 4, two at 12,
    // three at 20 and four at 28.
    return int((clamped * kBars + kSignalTop / 2) / kSignalTop);
}

ConnectionStatus::ConnectionStatus(const BoardSession& board, QColor colour, QColor dimmed,
                                   std::optional<ConnectionMode> mode, QWidget* parent)
    : QWidget(parent), board_(&board), mode_(mode) {
    connect(&board, &BoardSession::connectionChanged, this, &ConnectionStatus::redraw);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new GlyphView(StatusGlyph::warning, colour, dimmed, kStatusIndicatorsIconSide);
    // A button without an action: the app bar's look, nothing to press.
    layout->addWidget(new AppbarButton(view_));
    // The warning glyph above is only a placeholder until this first call picks the real one.
    redraw();
}

void ConnectionStatus::redraw() {
    // Once the board is gone, the last glyph simply stays.
    if (!board_) return;
    const auto [glyph, bars] = getImage(*board_, mode_);
    view_->setFixedSize(glyph == StatusGlyph::signalBars
                            ? QSize(kBarsSide, kBarsSide)
                            : QSize(kStatusIndicatorsIconSide, kStatusIndicatorsIconSide));
    view_->setGlyph(glyph, bars);
}

// The broker is kept as a plain pointer and read at every tick, so it must outlive this widget.
ServerConnectionStatus::ServerConnectionStatus(const MQTTServer* broker, QColor colour,
                                               QWidget* parent)
    : QToolButton(parent), broker_(broker) {
    setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    view_ = new GlyphView(StatusGlyph::cloudOff, colour, colour, kStatusIndicatorsIconSide);
    layout->addWidget(view_);
    setFixedSize(kStatusIndicatorsIconSide + 10, kStatusIndicatorsIconSide + 10);
    connect(&timer_, &QTimer::timeout, this, &ServerConnectionStatus::redraw);
    timer_.start(kRedrawMs);
    redraw();
}

bool ServerConnectionStatus::anyConnected(const MQTTServer* broker) {
    if (!broker) return false;
    bool connected = false;
    // There is no early exit, so that every client without a connection is logged. A null entry
    // counts as not connected.
    for (const auto& client : broker->connections()) {
        if (client && client->isConnected())
            connected = true;
        else
            AppLogger::d(QStringLiteral("not connected"));
    }
    return connected;
}

void ServerConnectionStatus::redraw() {
    view_->setGlyph(anyConnected(broker_) ? StatusGlyph::cloudDone : StatusGlyph::cloudOff);
}

RefreshButton::RefreshButton(std::function<void()> action, QColor colour, QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new GlyphView(StatusGlyph::sync, colour, colour, kStatusIndicatorsIconSide);
    layout->addWidget(view_);
    setFixedSize(kStatusIndicatorsIconSide, kStatusIndicatorsIconSide);
    turn_ = new QVariantAnimation(this);
    // A turn of 1.0 looks the same as 0.0, so the glyph does not jump when the animation ends.
    turn_->setStartValue(0.0);
    turn_->setEndValue(1.0);
    turn_->setDuration(kTurnMs);
    connect(turn_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { view_->setTurn(value.toReal()); });
    connect(this, &QToolButton::clicked, this, [this, action = std::move(action)] {
        // `start` does nothing while the animation runs, so it is stopped first; a second press
        // within the 600 ms then begins a new turn from 0.
        turn_->stop();
        turn_->start();
        if (action) action();
    });
}

} // namespace halvoro
