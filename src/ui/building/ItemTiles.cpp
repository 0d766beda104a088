/*
 * Shows items as tiles that follow their item's changes at a limited rate and rock while the scene
 * being recorded holds a command of the item. A change enters through itemUpdated, which redraws
 * at once or leaves the work to a single-shot timer. TileShake turns animation progress into
 * angles, and for each angle other than zero the tile replaces its live child view with a turned
 * picture of it. The main tile adds taps, long presses and a badge that takes the item out of the
 * scene; the thumbnail lets the mouse through.
 */
#include "ui/building/ItemTiles.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/support/JsonCodec.h"
#include "ui/building/ItemPresenter.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include <cmath>

namespace halvoro {
namespace {

const QColor kSharedBlue{33, 150, 243};

} // namespace

// Four parabolas joined at height 1: the curve first reaches 1 at t = 1/2.75, then dips to 0.75,
// 0.9375 and 0.984375 before ending at 1. For t = 0.5 the second piece applies: t becomes about
// -0.045 and the result is about 0.766.
double bounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Folds the bounce around 0.3: a bounce of 0 gives 0, 0.3 gives the peak of 0.3, and 1 gives -0.4,
// so the tile swings to both sides.
double shake(double t) {
    return 0.3 - std::abs(0.3 - bounceOut(t));
}

bool hasScenarioCommand(const Item& item) {
    const Building* building = item.getBuilding();
    return building && building->scenarioMode && building->scenario &&
           building->scenario->hasCommandOf(item);
}

QToolButton* sceneBadge(QWidget* tile, int side) {
    auto* badge = new QToolButton(tile);
    badge->setAutoRaise(true);
    badge->setIcon(toolIcon(ToolIcons::cancel, QColor(229, 57, 53), side));
    badge->setIconSize(QSize(side, side));
    badge->setFixedSize(side, side);
    badge->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    badge->move(tile->width() - side, 0);
    // A child added to a tile that is already visible stays hidden until it is shown explicitly.
    badge->show();
    return badge;
}

TileShake::TileShake(QObject* parent) : QObject(parent) {}

// Made on first use, so a tile that has never had to shake carries no animation. Call running() to
// ask about the state without creating one.
QVariantAnimation& TileShake::animation() {
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        animation_->setDuration(kShakeMs);
        // The shake loops until it is stopped.
        animation_->setLoopCount(-1);
        // The further factor of 0.3 keeps the angle between -0.12 and 0.09 radians, about -7 to 5
        // degrees.
        connect(animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { setAngle(0.3 * shake(value.toDouble())); });
    }
    return *animation_;
}

bool TileShake::running() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

void TileShake::follow(bool wanted, bool resetWhenStopped) {
    if (wanted) {
        if (!running()) animation().start();
        return;
    }
    if (animation_) animation_->stop();
    // Stopping leaves the last angle in place; without this reset the tile stays tilted.
    if (resetWhenStopped) setAngle(0);
}

void TileShake::setAngle(double angle) {
    // Each `turned` signal makes the tile grab its view again, so an unchanged angle is not
    // reported.
    if (angle == angle_) return;
    angle_ = angle;
    Q_EMIT turned(angle_);
}

ShakingItemTile::ShakingItemTile(std::shared_ptr<Item> item, QWidget* view, int padding,
                                 QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item)), view_(view), padding_(padding),
      shake_(new TileShake(this)) {
    connect(shake_, &TileShake::turned, this, [this](double angle) { turn(angle); });
    connect(item_.get(), &Item::changed, this, [this] { itemUpdated(); });
    // Buttons are fixed in height by default; a tile takes the room it is given.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view_->setParent(this);
    // Presses on the view have to reach the button beneath it.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    view_->installEventFilter(this);
    // A view that animates asks for its frames here, so that they and the item's redraws share
    // one paint a frame.
    if (view_->metaObject()->indexOfSignal("frameWanted()") >= 0)
        connect(view_, SIGNAL(frameWanted()), this, SLOT(itemUpdated()));
}

// While the timer runs, a change is only noted in `redrawDue_`. If the view was painted within the
// current frame, itemChanged runs at once but the repaint waits. Otherwise the tile redraws now
// and the timer opens a new frame.
void ShakingItemTile::itemUpdated() {
    if (!frame_) {
        frame_ = new QTimer(this);
        frame_->setSingleShot(true);
        // A coarse timer may end early, and two paints would then share a frame.
        frame_->setTimerType(Qt::PreciseTimer);
        connect(frame_, &QTimer::timeout, this, [this] {
            // When waitForFrame restarts the timer, `redrawDue_` stays set, so the postponed
            // redraw is taken up at the next timeout.
            if (!redrawDue_ || waitForFrame()) return;
            redrawDue_ = false;
            redrawNow();
            frame_->start(kFrameMs);
        });
    }
    // A board can report an item many times a frame; what shows is only its last state.
    if (frame_->isActive()) {
        redrawDue_ = true;
        return;
    }
    if (waitForFrame()) {
        itemChanged();
        redrawDue_ = true;
        return;
    }
    redrawNow();
    frame_->start(kFrameMs);
}

// Returning true also means the timer has been started for the rest of the frame, so callers must
// not start it again. A view that was never painted counts as a full frame old. The extra
// millisecond makes up for elapsed time being counted in whole milliseconds.
bool ShakingItemTile::waitForFrame() {
    // The view may have been painted a moment ago, for another reason (its own animation, the
    // page) or later than asked (a busy loop): the next paint waits out that frame.
    const qint64 sincePaint = viewPainted_.isValid() ? viewPainted_.elapsed() : kFrameMs;
    if (sincePaint >= kFrameMs) return false;
    frame_->start(int(kFrameMs - sincePaint) + 1);
    return true;
}

bool ShakingItemTile::eventFilter(QObject* watched, QEvent* event) {
    // A grab for the turned picture also sends the view a paint event, but puts nothing on the
    // screen; counting it would delay real redraws.
    if (watched == view_ && event->type() == QEvent::Paint && !grabbingTurned_)
        viewPainted_.start();
    return QAbstractButton::eventFilter(watched, event);
}

void ShakingItemTile::redrawNow() {
    itemChanged();
    view_->update();
    update();
}

void ShakingItemTile::handleAnimation(bool resetWhenStopped) {
    // The wish is worked out afresh from the building at every call, so this has to run after each
    // change that may add or remove the item's command.
    shake_->follow(hasScenarioCommand(*item_), resetWhenStopped);
}

void ShakingItemTile::turn(double angle) {
    // A turned view is painted from a picture of it: child widgets cannot be drawn turned.
    if (angle != 0) {
        // The previous turn left the view hidden. It is hidden again after the grab so that it
        // does not show upright over the turned picture.
        view_->show();
        grabbingTurned_ = true;
        turned_ = view_->grab();
        grabbingTurned_ = false;
        view_->hide();
    } else {
        turned_ = {};
        view_->show();
    }
    update();
}

QRect ShakingItemTile::viewRect() const {
    return rect().adjusted(padding_, padding_, -padding_, -padding_);
}

void ShakingItemTile::resizeEvent(QResizeEvent*) {
    view_->setGeometry(viewRect());
}

void ShakingItemTile::paintEvent(QPaintEvent*) {
    // Without a grabbed picture the child view is visible and paints itself.
    if (turned_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(viewRect()).center();
    // Moving the origin to the centre and back makes the rotation turn about the middle of the
    // view instead of the tile's corner. The painter takes degrees, the angle is in radians.
    painter.translate(centre);
    painter.rotate(angle() * 180 / M_PI);
    painter.translate(-centre);
    painter.drawPixmap(viewRect().topLeft(), turned_);
}

// `item` is copied to the base, not moved, because the initialisers after it still read it. The
// fill is chosen once here, so a later change of `shared` does not recolour this tile.
ItemMainView::ItemMainView(std::shared_ptr<Item> item, const ItemPresenter& presenter,
                           const ButtonStyle& style, QWidget* parent)
    : ShakingItemTile(item, presenter.makeView(*item), 5, parent), presenter_(presenter),
      fill_(item->shared ? kSharedBlue : Qt::transparent), longPress_(new LongPress(*this, [this] {
          presenter_.onLongClick(this->item(), this);
          this->item()->updateViews();
      })) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(item->name()));
    style.applyTo(*this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The release that ends a long press must not act as a tap as well.
        if (longPress_->wasLong()) return;
        // The tile may be rebuilt by the redraw below; keep the item alive through it.
        const std::shared_ptr<Item> tapped = this->item();
        presenter_.onClick(tapped, this);
        tapped->updateViews();
    });
    // The item may already have a command in the scene when the tile is built, so shake and badge
    // are set without waiting for a change.
    handleAnimation(true);
    updateBadge();
}

void ItemMainView::itemChanged() {
    handleAnimation(true);
    updateBadge();
}

void ItemMainView::updateBadge() {
    const bool wanted = hasScenarioCommand(*item());
    // Nothing to do when the badge already matches, so repeated changes never stack up badges.
    if (wanted == (badge_ != nullptr)) return;
    if (!wanted) {
        // Deletion waits for the event loop, since the badge's own click may have led here.
        badge_->deleteLater();
        badge_ = nullptr;
        return;
    }
    badge_ = sceneBadge(this, kBadgeSide);
    connect(badge_, &QToolButton::clicked, this, [this] { removeFromScene(); });
}

void ItemMainView::removeFromScene() {
    // This copy keeps the item alive should the update below destroy the tile. The building and
    // scene are checked again because recording may have ended since the badge appeared.
    const std::shared_ptr<Item> shown = item();
    Building* building = shown->getBuilding();
    if (!building || !building->scenario) return;
    building->scenario->remove(*shown);
    shown->updateViews();
}

void ItemMainView::resizeEvent(QResizeEvent* event) {
    ShakingItemTile::resizeEvent(event);
    // The badge is placed by the tile's width, so it has to move to stay in the right corner.
    if (badge_) badge_->move(width() - kBadgeSide, 0);
}

void ItemMainView::paintEvent(QPaintEvent* event) {
    {
        // This painter must end before the base class opens its own: a widget takes one active
        // painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Only a tile without a fill of its own lightens when pressed; a shared item keeps its
        // blue.
        painter.setBrush(isDown() && fill_.alpha() == 0 ? QColor(255, 255, 255, 24) : fill_);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    ShakingItemTile::paintEvent(event);
    if (!item()->unconfirmed) return;
    // The board did not confirm the last change: a mark at the tile's corner until it reports.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(unconfirmedMarkColour());
    const QRectF mark(4, 4, kMarkDiameter, kMarkDiameter);
    painter.drawEllipse(mark);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kMarkDiameter - 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("!"));
}

ItemThumbnailView::ItemThumbnailView(std::shared_ptr<Item> item, const ItemPresenter& presenter,
                                     QWidget* parent)
    : ShakingItemTile(item, presenter.makeThumbnail(*item), 0, parent) {
    // Clicks pass through to whatever lies under the thumbnail, and it takes no keyboard focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    handleAnimation(true);
}

void ItemThumbnailView::paintEvent(QPaintEvent* event) {
    ShakingItemTile::paintEvent(event);
    if (!item()->shared) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSharedBlue);
    painter.drawEllipse(QRectF(width() - kDotDiameter, 0, kDotDiameter, kDotDiameter));
}

} // namespace halvoro
