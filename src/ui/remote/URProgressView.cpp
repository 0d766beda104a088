/*
 * Shows how a send by a remote's item is going. The constructor subscribes to the item's status
 * signal and hands the current status to follow, which turns it into a look through lookOf, shows
 * or hides the spinner child and asks for a repaint. paintEvent then draws the looks that are
 * still pictures. The shared pointer keeps the item alive as long as the view.
 */
#include "ui/remote/URProgressView.h"

#include "core/model/items/remote/UniversalRemote.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QPainter>

namespace halvoro {
namespace {

const QColor kDoneGreen{0x43, 0xA0, 0x47};
const QColor kWarningAmber{0xFF, 0x98, 0x00};

} // namespace

URProgressView::URProgressView(std::shared_ptr<UniversalRemote> item, const ThemeColors& theme,
                               QWidget* parent)
    : QWidget(parent), item_(std::move(item)),
      spinner_(new CircularProgress(kSide, theme.textColor, this)) {
    setFixedSize(kSide, kSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A remote whose item is gone sends nothing: the mark stays empty.
    if (!item_) {
        follow(UniversalRemote::idle);
        return;
    }
    connect(item_.get(), &UniversalRemote::sendStatusChanged, this,
            [this](std::int64_t status) { follow(status); });
    // The signal tells only of later changes, so a view opened in the middle of a send takes the
    // present status here.
    follow(item_->sendStatus);
}

URProgressView::Look URProgressView::lookOf(std::int64_t status) {
    switch (status) {
    case UniversalRemote::idle:
        return Look::nothing;
    case UniversalRemote::sending:
        return Look::sending;
    case UniversalRemote::acknowledged:
        return Look::done;
    default:
        return Look::warning;
    }
}

void URProgressView::follow(std::int64_t status) {
    look_ = lookOf(status);
    spinner_->setVisible(look_ == Look::sending);
    update();
}

void URProgressView::paintEvent(QPaintEvent*) {
    // With nothing the widget stays blank, and with sending the spinner child draws itself.
    if (look_ != Look::done && look_ != Look::warning) return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    QPixmap mark = look_ == Look::done
                       ? toolPixmap(ToolIcons::done, kDoneGreen, kSide, ratio)
                       : toolPixmap(ToolIcons::warning, kWarningAmber, kSide, ratio);
    painter.drawPixmap(rect(), mark);
}

} // namespace halvoro
