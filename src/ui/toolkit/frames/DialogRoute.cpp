/*
 * Shows a widget as a modal layer exactly covering its window, over a blurred still of that
 * window. The constructor takes the still, adopts the content and starts watching the window; each
 * later move or resize of the window resets the route's geometry, and the resulting resize event
 * places the content again. Opening comes before the optional hero transition, which needs the
 * content already laid out. While that runs, the content is hidden and paintEvent draws a scaled
 * picture of it instead. Nested routes are children of the route they were opened from, so the
 * search and raising functions walk down the child lists.
 */
#include "ui/toolkit/frames/DialogRoute.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace halvoro {

// Integer halves: a 500 x 120 size in an 800 x 600 area lands at (150, 240). A size larger than
// the area gives a negative corner and overhangs on both sides.
QRect DialogFrame::centredIn(QSize area, QSize size) {
    return {QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}
namespace {

// The toolkit's modal barrier: black at 54 %.
const QColor kBarrier(0, 0, 0, 138);

} // namespace

DialogRoute::DialogRoute(QWidget* window, QWidget* content, Options options)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint), window_(window), content_(content),
      options_(options) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    // Reparenting hands the content's lifetime to the route, so callers must not delete it
    // themselves.
    content_->setParent(this);
    // Grabbed once, before the route is shown, so the route is not in its own backdrop. Later
    // changes in the window do not appear in it; paintEvent just stretches it to the current size.
    behind_ = blurred(window->grab().toImage(), options_.blurSigma);
    window->installEventFilter(this);
    followWindow();
}

// The returned pointer dangles once the route has closed, because of WA_DeleteOnClose. The hero
// starts after the route is shown: showing delivers the resize event that places the content, and
// startHero grabs it at that size.
DialogRoute* DialogRoute::open(QWidget* from, QWidget* content, Options options) {
    auto* route = new DialogRoute(from->window(), content, options);
    route->QDialog::open();
    if (options.hero) route->startHero();
    return route;
}

// The walk starts at `inside` itself and stops at the nearest route, so in nested dialogs only the
// innermost one closes. The result is that of close(), which is also false when the close is
// refused.
bool DialogRoute::closeEnclosing(QWidget* inside) {
    for (QWidget* at = inside; at; at = at->parentWidget())
        if (auto* route = qobject_cast<DialogRoute*>(at)) return route->close();
    return false;
}

void DialogRoute::closeThen(QWidget* inside, const std::function<void()>& callback) {
    // A copy: the callback may belong to the content, which goes with the route.
    const std::function<void()> then = callback;
    closeEnclosing(inside);
    if (then) then();
}

// Among several visible sibling routes the last child wins; the recursion then looks for routes
// opened over that one.
DialogRoute* DialogRoute::topmostOver(QWidget* window) {
    DialogRoute* top = nullptr;
    for (QObject* child : window->children())
        if (auto* route = qobject_cast<DialogRoute*>(child); route && route->isVisible()) {
            top = route;
            if (DialogRoute* above = topmostOver(route)) top = above;
        }
    return top;
}

void DialogRoute::bringToFront(QWidget* window) {
    window->showNormal();
    window->raise();
    QWidget* active = window;
    for (QWidget* over = window; over;) {
        DialogRoute* next = nullptr;
        for (QObject* child : over->children())
            if (auto* route = qobject_cast<DialogRoute*>(child); route && route->isVisible()) {
                route->raise();
                next = route;
            }
        // Descends one level per round, and stops at the first level without a visible route;
        // `active` then holds the deepest one found.
        if (next) active = next;
        over = next;
    }
    active->activateWindow();
}

bool DialogRoute::transitionRunning() const {
    return hero_ && hero_->state() == QAbstractAnimation::Running;
}

QImage DialogRoute::blurred(const QImage& image, qreal sigma) {
    if (image.isNull() || sigma <= 0) return image;
    QGraphicsScene scene;
    auto* item = scene.addPixmap(QPixmap::fromImage(image));
    auto* blur = new QGraphicsBlurEffect;
    // Qt's blur radius spans about two and a half standard deviations.
    blur->setBlurRadius(sigma * 2.5);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(image.devicePixelRatio());
    // A new QImage holds undefined pixels, and the blur fades out at the picture's edges; the
    // black fill gives both a defined, opaque ground.
    out.fill(Qt::black);
    QPainter painter(&out);
    scene.render(&painter, QRectF(QPointF(), image.deviceIndependentSize()),
                 QRectF(QPointF(), image.size()));
    return out;
}

void DialogRoute::followWindow() {
    if (!window_) return;
    // mapToGlobal of the origin gives the corner of the client area, so a title bar stays
    // uncovered.
    const QWidget* window = window_;
    setGeometry(QRect(window->mapToGlobal(QPoint()), window->size()));
}

void DialogRoute::placeContent() {
    const auto* frame = qobject_cast<const DialogFrame*>(content_);
    if (frame) {
        content_->setGeometry(frame->placement(size()));
        return;
    }
    const QSize hint = content_->sizeHint().boundedTo(size());
    content_->setGeometry(DialogFrame::centredIn(size(), hint));
}

void DialogRoute::startHero() {
    heroPicture_ = content_->grab();
    // Hidden only after the grab. Its geometry stays valid while hidden, and paintEvent uses it as
    // the transition's target.
    content_->hide();
    hero_ = new QVariantAnimation(this);
    hero_->setStartValue(0.0);
    hero_->setEndValue(1.0);
    hero_->setDuration(kHeroMs);
    connect(hero_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(hero_, &QVariantAnimation::finished, this, [this] {
        heroPicture_ = {};
        content_->show();
        update();
    });
    hero_->start();
}

void DialogRoute::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), behind_);
    painter.fillRect(rect(), kBarrier);
    if (!transitionRunning() || heroPicture_.isNull()) return;
    // Scaled along a straight line from nothing, faded in along an ease-out curve.
    const qreal t = hero_->currentValue().toReal();
    painter.setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t));
    painter.drawPixmap(heroRect(t, options_.heroFrom, content_->geometry()), heroPicture_,
                       heroPicture_.rect());
}

QRectF DialogRoute::heroRect(qreal t, const std::optional<QRect>& from, const QRectF& target) {
    if (!from) {
        // Grows about the target's centre: at t = 0.5 a 200 x 100 target centred on (400, 300) is
        // drawn 100 x 50 at (350, 275).
        const QSizeF size = target.size() * t;
        return QRectF(target.center() - QPointF(size.width(), size.height()) / 2, size);
    }
    const QRectF start(*from);
    // Each edge moves on its own, so the shape changes from the start's proportions to the
    // target's along the way.
    const auto between = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return QRectF(
        QPointF(between(start.left(), target.left()), between(start.top(), target.top())),
        QPointF(between(start.right(), target.right()), between(start.bottom(), target.bottom())));
}

void DialogRoute::mousePressEvent(QMouseEvent* event) {
    if (options_.barrierDismissible && !content_->geometry().contains(event->position().toPoint()))
        close();
    else
        QDialog::mousePressEvent(event);
}

void DialogRoute::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeContent();
}

bool DialogRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        followWindow();
    // The event is only observed, not consumed, so the window still handles its own move or
    // resize.
    return QDialog::eventFilter(watched, event);
}

} // namespace halvoro
