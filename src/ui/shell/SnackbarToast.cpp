/*
 * Shows one short message at a time in a frameless top-level window over the main one. Messages
 * come straight through `showMessage` or from a `Snackbar` signal wired up by `follow`; both end
 * in the same queued step, which sets the text, places the card, shows it and restarts the hide
 * timer. The card paints its own background, as the window itself is translucent.
 */
#include "ui/shell/SnackbarToast.h"

#include "ui/toolkit/UiText.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace halvoro {
namespace {

// The toolkit's floating snackbar: a dark grey card with slightly rounded corners.
const QColor kCard(0x32, 0x32, 0x32);
constexpr int kSideMargin = 10;
constexpr int kBottomMargin = 20;

} // namespace

SnackbarToast::SnackbarToast(QWidget& window)
    : QWidget(&window, Qt::ToolTip | Qt::FramelessWindowHint), window_(&window),
      label_(new QLabel(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setWordWrap(true);
    label_->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 14px; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(label_);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(Snackbar::kShownMs);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void SnackbarToast::showMessage(const QString& text) {
    QTimer::singleShot(0, this, [this, text] {
        label_->setText(text);
        // The reading start of the application's language, whatever script the text is in.
        label_->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                             (QGuiApplication::layoutDirection() == Qt::RightToLeft
                                  ? Qt::AlignRight
                                  : Qt::AlignLeft));
        // Placed after the text is set, because the card's height follows from how the new text
        // wraps.
        place();
        show();
        raise();
        // Starting a running timer restarts it, so a newer message gets the full time.
        hideTimer_.start();
    });
}

void SnackbarToast::follow(const Snackbar& snackbar) {
    connect(&snackbar, &Snackbar::shown, this,
            [this](const std::string& title, const std::string& message) {
                showMessage(uiText(Snackbar::text(title, message)));
            });
}

QString SnackbarToast::text() const {
    return label_->text();
}

void SnackbarToast::place() {
    if (!window_) return;
    // A window 400 wide and 800 high gives a card 380 wide; if that needs a height of 48, its top
    // lies 800 - 20 - 48 = 732 below the window's top. The position is global because the card is
    // a window of its own.
    const int width = qMax(0, window_->width() - 2 * kSideMargin);
    const int height =
        layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    const QPoint origin = window_->mapToGlobal(QPoint(kSideMargin, 0));
    setGeometry(origin.x(), origin.y() + window_->height() - kBottomMargin - height, width, height);
}

void SnackbarToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCard);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

} // namespace halvoro
