/*
 * Builds the two header-over-content panels that dialogs stand on and works out where each sits in
 * its window. Both constructors stack their widgets through `column`, and both paint events draw
 * the panel with `paintDialogSurface`. The frames differ in how `placement` finds a size: one goes
 * by the window's shape and the given options, the other by a fixed width and the height its
 * layout needs. Either result is cut to the room `inside` leaves, except in full screen.
 */
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include "ui/shell/ThemeManager.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr qreal kDialogRadius = 25;
constexpr qreal kAutoHeightRadius = 12;

// The area the margins leave in a window.
QSize inside(QSize area) {
    // A window smaller than its margins gives 0 here, not a negative size that would carry on
    // through `boundedTo`.
    return QSize(qMax(0, area.width() - 2 * kDialogSideMargin),
                 qMax(0, area.height() - 2 * kDialogTopMargin));
}

QVBoxLayout* column(QWidget* frame, DialogHeader* header, QWidget* content) {
    auto* layout = new QVBoxLayout(frame);
    // The outline is painted 2 wide on the frame itself and children paint over their parent, so
    // this margin keeps them off it.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(content, 1);
    return layout;
}

} // namespace

BaseDialogStructure::BaseDialogStructure(QWidget* content, Options options,
                                         const ThemeColors& theme, QWidget* parent)
    : DialogFrame(parent),
      header_(new DialogHeader({std::move(options.title), std::move(options.leftBar),
                                std::move(options.rightBar), options.closeButton,
                                std::move(options.onClose)},
                               theme.textColor)),
      content_(content), fullScreen_(options.fullScreen), portraitSize_(options.portraitSize),
      landscapeSize_(options.landscapeSize), background_(std::move(options.background)),
      border_(options.borderColor.value_or(kDefaultBorder)), fill_(theme.dialogBackground) {
    column(this, header_, content_);
}

QSizeF BaseDialogStructure::dialogSize(QSizeF window, const std::optional<QSizeF>& portraitSize,
                                       const std::optional<QSizeF>& landscapeSize) {
    const qreal w = window.width();
    const qreal h = window.height();
    // A square window counts as portrait. Without given sizes, 1200 × 900 yields min(1080, 1000) ×
    // min(765, 800) = 1000 × 765, and 400 × 800 yields 380 × 680.
    if (w > h) return landscapeSize.value_or(QSizeF(qMin(0.9 * w, 1000.0), qMin(0.85 * h, 800.0)));
    return portraitSize.value_or(QSizeF(0.95 * w, 0.85 * h));
}

void BaseDialogStructure::setBackground(const QPixmap& background) {
    background_ = background;
    update();
}

void BaseDialogStructure::setBorderColor(const QColor& colour) {
    border_ = colour;
    update();
}

bool BaseDialogStructure::fullScreenIn(QSize) const {
    return fullScreen_;
}

QRect BaseDialogStructure::placement(QSize area) const {
    if (fullScreenIn(area)) return QRect(QPoint(), area);
    return placed(area, dialogSize(area, portraitSize_, landscapeSize_));
}

QRect BaseDialogStructure::placed(QSize area, QSizeF size) {
    const QSize room = inside(area);
    // The 0 is tested before rounding and stands for the full room. Other sizes are only cut: 500
    // × 600 where the margins leave 450 × 700 becomes 450 × 600.
    const int height = size.height() == 0 ? room.height() : qRound(size.height());
    return centredIn(area, QSize(qRound(size.width()), height).boundedTo(room));
}

qreal BaseDialogStructure::radius() const {
    // The route the frame sits in is as large as the window.
    const QSize area = parentWidget() ? parentWidget()->size() : size();
    // A radius of 0 makes the surface a plain rectangle, so a full-screen frame has no rounded
    // corners.
    return fullScreenIn(area) ? 0 : kDialogRadius;
}

void BaseDialogStructure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    paintDialogSurface(painter, box, radius(), fill_, border_);
    if (background_.isNull()) return;
    // Black at 80 %, the picture over it at 30 % (covering the box), and black at 80 % again.
    QPainterPath clip;
    clip.addRoundedRect(box.adjusted(2, 2, -2, -2), radius(), radius());
    painter.setClipPath(clip);
    const QColor shade(0, 0, 0, 204);
    painter.fillRect(box, shade);
    // Scaled until both sides cover the frame: a 400 × 200 picture in a 300 × 300 frame becomes
    // 600 × 300, and the clip cuts what hangs over.
    const QSize cover = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    painter.setOpacity(0.3);
    painter.drawPixmap(centredIn(size(), cover), background_);
    // Left at 0.3, the second shade would come out at 0.3 × 0.8 = 0.24 instead of 0.8.
    painter.setOpacity(1);
    painter.fillRect(box, shade);
}

AutoHeightDialog::AutoHeightDialog(QWidget* content, const QString& title, qreal width,
                                   Options options, const ThemeColors& theme, QWidget* parent)
    : DialogFrame(parent),
      header_(new DialogHeader(
          {title, std::move(options.leftBar), {}, true, std::move(options.onClose)},
          theme.textColor)),
      content_(content), width_(width), fill_(theme.dialogBackground) {
    column(this, header_, content_);
}

QRect AutoHeightDialog::placement(QSize area) const {
    const int width = qRound(width_);
    // Wrapped text makes the height depend on the width, so the layout is asked for its height at
    // this very width; the size hint serves when nothing in it wraps.
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    return centredIn(area, QSize(width, height).boundedTo(inside(area)));
}

bool AutoHeightDialog::event(QEvent* event) {
    const bool handled = DialogFrame::event(event);
    // The base class has handled the event by now, and its answer is returned unchanged. Placing
    // needs the route's size, so a frame outside a route, or in a hidden one, is left where it is.
    if (event->type() == QEvent::LayoutRequest)
        if (auto* route = qobject_cast<DialogRoute*>(parentWidget()); route && route->isVisible())
            setGeometry(placement(route->size()));
    return handled;
}

void AutoHeightDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDialogSurface(painter, QRectF(rect()), kAutoHeightRadius, fill_,
                       BaseDialogStructure::kDefaultBorder);
}

} // namespace halvoro
