/*
 * Draws one row of a ticket conversation, either a message bubble or a day's badge. A bubble
 * stacks its text, file buttons and time in a layout on the painted shape, and the sender flag
 * picks the colour, the tail's side and the row's alignment together. Clicks leave through the
 * callbacks in Actions, so nothing here downloads a file or opens a link itself. The text label's
 * size is worked out by hand, and must be worked out again whenever the permitted width changes.
 */
#include "ui/tickets/TicketBubble.h"

#include "ui/shell/ThemeManager.h"
#include "ui/tickets/MessageLinks.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/pictures/LineIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

constexpr int kTicketBubbleRadius = 10;
constexpr int kInset = 7;
// Inset on the tail's side. The box starts kTail (8) in from that edge, so 9 of these 17 lie
// inside the box, against 7 on the plain side.
constexpr int kTailInset = 17;
constexpr int kProgressSide = 20;
constexpr int kNamePointSize = 12;
const QColor kLinkColour(0xE5, 0x39, 0x35);

// One attached file: its download glyph (a progress ring while it downloads) and its title.
QToolButton* fileButton(const TicketConversationFile& file, const QColor& text,
                        std::function<void()> action) {
    // The glyph and title are child widgets in a layout, because the glyph may be a live progress
    // ring, which a button's own icon could not show.
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("ticketFile"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QString::fromStdString(file.title));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(6);
    if (file.isDownloading)
        row->addWidget(new CircularProgress(kProgressSide, text));
    else
        row->addWidget(new LineIcon(LineGlyph::download, text, kProgressSide));
    auto* title = new QLabel(QString::fromStdString(file.title));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(text)));
    row->addWidget(title, 1);
    // A tool button takes its size hint from its own text and icon, both unset here, and not from
    // the layout inside it. Without these minimums the row could be squeezed until the title is
    // cut off.
    button->setMinimumHeight(kProgressSide + 8);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setMinimumWidth(row->sizeHint().width());
    QObject::connect(button, &QToolButton::clicked, button, [action] { action(); });
    return button;
}

} // namespace

SpecialChatBubble::SpecialChatBubble(QColor colour, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), colour_(colour), alignment_(alignment) {}

// Paints the box and then the tail, a triangle whose tip is the bottom outer corner. For an own
// message 200 wide the box covers 0 to 192 and the tail runs from 190 to 200; the overlap of 2
// leaves no seam between them. The other side mirrors this, with the box from 8 and the tail from
// 10 to 0.
void SpecialChatBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const qreal w = width();
    const qreal h = height();
    QPainterPath tail;
    if (alignment_ & Qt::AlignRight) {
        painter.drawRoundedRect(QRectF(0, 0, w - kTail, h), kTicketBubbleRadius,
                                kTicketBubbleRadius);
        tail.moveTo(w - 10, 4);
        tail.lineTo(w - 10, h - 5);
        tail.lineTo(w, h);
    } else {
        painter.drawRoundedRect(QRectF(kTail, 0, w - kTail, h), kTicketBubbleRadius,
                                kTicketBubbleRadius);
        tail.moveTo(10, 4);
        tail.lineTo(0, h);
        tail.lineTo(10, h - 5);
    }
    tail.closeSubpath();
    painter.drawPath(tail);
}

TicketBubble::TicketBubble(const TicketViewItem& item, const ThemeColors& theme, int maxWidth,
                           const Actions& actions, QWidget* parent)
    : QWidget(parent) {
    const bool own = item.isSender;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 3, 8, 3);
    column->setSpacing(2);
    shape_ = new SpecialChatBubble(own ? kOwnColour : kOtherColour,
                                   own ? Qt::AlignRight : Qt::AlignLeft);
    auto* inside = new QVBoxLayout(shape_);
    // The wider inset goes on the tail's side, so this choice must agree with the alignment given
    // to the shape above.
    inside->setContentsMargins(own ? kInset : kTailInset, kInset, own ? kTailInset : kInset,
                               kInset);
    inside->setSpacing(4);

    text_ = new QLabel(linkedMessageHtml(QString::fromStdString(item.text), kLinkColour));
    text_->setObjectName(QStringLiteral("ticketText"));
    // The text is always HTML made by linkedMessageHtml(), so the format is fixed rather than
    // guessed by the label from its content.
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    text_->setLayoutDirection(Qt::RightToLeft);
    // In a right-to-left label Qt swaps left and right unless AlignAbsolute is set; without it
    // AlignRight would put the text at the left.
    text_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    // With this off, a click only emits linkActivated, so each link passes the check below before
    // it goes anywhere.
    text_->setOpenExternalLinks(false);
    text_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    // The callback is copied, so the bubble does not depend on the caller's `actions` living on.
    const auto openLink = actions.openLink;
    connect(text_, &QLabel::linkActivated, this, [openLink](const QString& href) {
        // The address is parsed again from the label's HTML, strictly this time, and its scheme is
        // checked before the callback sees it. An unset callback makes the click do nothing.
        const QUrl link(href, QUrl::StrictMode);
        if (mayOpenMessageLink(link) && openLink) openLink(link);
    });
    inside->addWidget(text_);

    for (std::size_t i = 0; i < item.files.size(); ++i) {
        // Empty entries are skipped but still counted: if entry 0 is null, the first button shown
        // downloads index 1, which is the file's place in the item.
        if (!item.files[i]) continue;
        const auto download = actions.download;
        const std::int64_t id = item.conversationId;
        inside->addWidget(fileButton(*item.files[i], theme.textColor, [download, id, i] {
            if (download) download(id, i);
        }));
    }

    QColor timeColour = theme.textColor;
    // About two thirds opaque (170 of 255), so the time stands back from the message.
    timeColour.setAlpha(170);
    auto* time = new QLabel(QString::fromStdString(item.time));
    time->setObjectName(QStringLiteral("ticketTime"));
    time->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(cssColor(timeColour)));
    // The end of a right-to-left text: its left.
    inside->addWidget(time, 0, Qt::AlignLeft | Qt::AlignAbsolute);

    // AlignAbsolute keeps own messages at the right even when the application's layout runs right
    // to left.
    const Qt::Alignment side = (own ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    column->addWidget(shape_, 0, side);
    if (!own && !item.userName.empty()) {
        auto* name = new QLabel(QString::fromStdString(item.userName));
        name->setObjectName(QStringLiteral("ticketAuthor"));
        name->setStyleSheet(QStringLiteral("color: grey; font-size: %1pt;").arg(kNamePointSize));
        column->addWidget(name, 0, side);
    }
    // Comes last because it reads the insets of the shape's layout and measures the finished text.
    setMaxBubbleWidth(maxWidth);
}

// Fits the text label to a bubble at most `width` wide; it can be called again after each resize.
// With width 400 the insets take 7 + 17, leaving 376: a text 120 wide keeps 120, and one 500 wide
// is wrapped at 376.
void TicketBubble::setMaxBubbleWidth(int width) {
    shape_->setMaximumWidth(width);
    // A wrapped label placed by alignment gets only its size hint: it is given the width of its
    // text, at most what the bubble leaves, and the height of that many lines.
    const QMargins insets = shape_->layout()->contentsMargins();
    // Never below 1, so a very narrow page still gives the label a valid width.
    const int room = std::max(1, width - insets.left() - insets.right());
    // With wrapping off, the size hint is the width of the longest unbroken line. The fixed size
    // left by an earlier call is lifted before measuring.
    text_->setWordWrap(false);
    text_->setMinimumSize(0, 0);
    text_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int natural = text_->sizeHint().width();
    // Wrapping must be on again before heightForWidth() is asked, or the height would not count
    // the wrapped lines.
    text_->setWordWrap(true);
    const int textWidth = std::min(natural, room);
    text_->setFixedWidth(textWidth);
    text_->setFixedHeight(text_->heightForWidth(textWidth));
}

TicketDateBadge::TicketDateBadge(const std::string& label, const AppLocalizations& texts,
                                 const ThemeColors& theme, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    label_ = new QLabel(shownLabel(label, texts));
    label_->setObjectName(QStringLiteral("ticketDateBadge"));
    label_->setLayoutDirection(Qt::RightToLeft);
    label_->setStyleSheet(
        QStringLiteral("background: #37474F; border-radius: 12px; padding: 4px 12px; color: %1;")
            .arg(cssColor(theme.textColor)));
    row->addWidget(label_, 0, Qt::AlignCenter);
}

QString TicketDateBadge::text() const {
    return label_->text();
}

// The label is compared exactly with two Persian words and the controller's marker for new
// messages. Whatever matches none of them, such as a date, is shown unchanged.
QString TicketDateBadge::shownLabel(const std::string& label, const AppLocalizations& texts) {
    if (label == "امروز") return uiText(texts.ticketToday());
    if (label == "دیروز") return uiText(texts.ticketYesterday());
    if (label == TicketConversationPageController::kNewBadge) return uiText(texts.ticketNew());
    return QString::fromStdString(label);
}

} // namespace halvoro
