#pragma once

#include "core/model/item/Item.h"

#include <QAbstractButton>
#include <QColor>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>

#include <memory>

class QTimer;
class QToolButton;
class QVariantAnimation;

namespace halvoro {

class Item;
class ItemPresenter;
class LongPress;
struct ButtonStyle;

// The standard bounce-out easing curve on [0, 1].
double bounceOut(double t);
// The shake of a tile whose item has a command in the scene being recorded: 0 at t = 0, at most
// 0.3, and −0.4 at t = 1. The tile turns by 0.3 × shake(t) radians.
double shake(double t);

// Whether the item's building records a scene that already holds a command of the item.
bool hasScenarioCommand(const Item& item);

// The red cancel badge of a tile whose subject has commands in the scene being recorded, `side`
// square in the tile's top right corner; the tile moves it along when it is resized.
QToolButton* sceneBadge(QWidget* tile, int side);

// The shake of a tile while the scene being recorded holds a command of what the tile stands
// for: 500 ms from 0 to 1, started afresh each time it completes; the tile turns by
// 0.3 × shake(t) radians, told by `turned`.
class TileShake : public QObject {
    Q_OBJECT
public:
    static constexpr int kShakeMs = 500;

    explicit TileShake(QObject* parent);

    // Starts or continues the shake while `wanted`; otherwise stops it, standing the tile upright
    // when `resetWhenStopped`.
    void follow(bool wanted, bool resetWhenStopped);
    bool running() const;
    // The angle the tile stands at now, in radians.
    double angle() const { return angle_; }

Q_SIGNALS:
    void turned(double angle);

private:
    void setAngle(double angle);
    // Made at the first shake: most tiles never shake.
    QVariantAnimation& animation();

    QVariantAnimation* animation_ = nullptr;
    double angle_ = 0;
};

// What both item tiles share: the item's own view, turned by the shake while the item has a
// command in the scene being recorded, and redrawn whenever the item changes.
class ShakingItemTile : public QAbstractButton {
    Q_OBJECT
public:
    // A tile redraws at once for an update of its item, then at most once a frame.
    static constexpr int kFrameMs = 16;

    std::shared_ptr<Item> item() const { return item_; }
    QWidget* view() const { return view_; }
    bool shaking() const { return shake_->running(); }
    // The angle the view stands at now, in radians.
    double angle() const { return shake_->angle(); }

protected:
    ShakingItemTile(std::shared_ptr<Item> item, QWidget* view, int padding, QWidget* parent);

    // Starts or continues the shake while the item has a scene command; otherwise stops it,
    // standing the view upright when `resetWhenStopped`.
    void handleAnimation(bool resetWhenStopped);
    virtual void itemChanged() { handleAnimation(true); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QRect viewRect() const;

private Q_SLOTS:
    void itemUpdated();

private:
    void turn(double angle);
    void redrawNow();
    // True, with the frame timer set to its end, while the view's last paint is under a frame old.
    bool waitForFrame();

    std::shared_ptr<Item> item_;
    QWidget* view_;
    int padding_;
    TileShake* shake_;
    // While the view is turned it is drawn from this picture of it.
    QPixmap turned_;
    // Made at the first update of the item.
    QTimer* frame_ = nullptr;
    bool redrawDue_ = false;
    // When the view was last painted, for whatever reason: the next paint waits a frame from it.
    QElapsedTimer viewPainted_;
    // The shake grabs the view at each of its frames; those grabs are not paints the item's
    // redraw waits out, or a shaking tile would put its redraw (and the shake's end) off forever.
    bool grabbingTurned_ = false;
};

// The operable tile of the region dialog: a tap runs the item's tap, a long press its long
// press, each followed by a redraw of the item's views. Items shared from another building are
// filled blue. While a scene is recorded, a badge removes the item's commands from the scene.
class ItemMainView : public ShakingItemTile {
    Q_OBJECT
public:
    static constexpr int kBadgeSide = 40;
    // The mark of a change its board did not confirm.
    static constexpr int kMarkDiameter = 18;
    static QColor unconfirmedMarkColour() { return {255, 152, 0}; }

    ItemMainView(std::shared_ptr<Item> item, const ItemPresenter& presenter,
                 const ButtonStyle& style, QWidget* parent = nullptr);

    // The remove badge; null while the item has no command in the scene.
    QToolButton* badge() const { return badge_; }

protected:
    void itemChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateBadge();
    void removeFromScene();

    const ItemPresenter& presenter_;
    QColor fill_;
    LongPress* longPress_;
    QToolButton* badge_ = nullptr;
};

// The picture of an item in a region tile and a group tile: the item's view, with a blue dot
// when the item is shared from another building. It takes no input.
class ItemThumbnailView : public ShakingItemTile {
    Q_OBJECT
public:
    static constexpr int kDotDiameter = 10;

    ItemThumbnailView(std::shared_ptr<Item> item, const ItemPresenter& presenter,
                      QWidget* parent = nullptr);

protected:
    // The thumbnail keeps the angle it had when the shake stops.
    void itemChanged() override { handleAnimation(false); }
    void paintEvent(QPaintEvent* event) override;
};

} // namespace halvoro
