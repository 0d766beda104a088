/*
 * Lists the account's messages as wide buttons that paint their own wrapped text. The list is read
 * from the signed-in user once, when the dialog is built. A press hands only the message's id to
 * MessageDialog, which looks the message up again at that moment.
 */
#include "ui/dashboard/InboxDialog.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "ui/dashboard/MessageDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

// One message of the inbox: its text on a raised surface six times as wide as high.
class InboxEntry : public QPushButton {
public:
    // The text is kept in text_ and not set on the button, so QPushButton paints just the surface
    // and paintEvent() can wrap the words itself.
    InboxEntry(const QString& text, const ButtonStyle& style) : text_(text) {
        style.applyTo(*this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        // The height follows the width: 360 wide gives 60 high. setFixedHeight() brings another
        // resize event, and the comparison below ends that round once the height fits.
        const int height = std::max(1, width() / 6);
        if (this->height() != height) setFixedHeight(height);
    }

    void paintEvent(QPaintEvent* event) override {
        // The styled surface, then the server's text as it is, wrapped and cut to fit.
        QPushButton::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::ButtonText));
        // The text reads in its own direction, whatever the language of the window.
        painter.setLayoutDirection(text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        const QRect inside = rect().adjusted(12, 6, -12, -6);
        const QFontMetrics metrics(font());
        QString shown = text_;
        // At 360 by 60 the inside is 336 by 48; with a line spacing of 20 that makes 2 lines and a
        // room of 672. Longer text is elided to 588, a quarter line less, because wrapping at
        // words leaves gaps at the line ends. At least one line is assumed, however low the button
        // is.
        const int lines = std::max(1, inside.height() / metrics.lineSpacing());
        const int room = inside.width() * lines;
        if (metrics.horizontalAdvance(shown) > room)
            shown = metrics.elidedText(shown, Qt::ElideRight, room - inside.width() / 4);
        painter.drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, shown);
    }

private:
    QString text_;
};

} // namespace

InboxDialog::InboxDialog(const DashboardParts& parts, QWidget* parent)
    : QWidget(parent), parts_(parts) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 10);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    const auto& user = parts_.auth.user;
    if (user && user->messages)
        for (const auto& message : *user->messages) {
            if (!message) continue;
            auto* button = new InboxEntry(QString::fromStdString(message->text),
                                          parts_.theme.simpleButtonStyle);
            // The id is captured rather than the message, so the button does not depend on the
            // list staying as it was. The true below lets a tap outside close the dialog.
            const std::int64_t id = message->id;
            connect(button, &QPushButton::clicked, this,
                    [this, id] { MessageDialog::open(this, parts_, id, true); });
            column->addWidget(button);
            buttons_.append(button);
        }
    column->addStretch(1);
    outer->addWidget(clearScrollArea(list));
}

DialogRoute* InboxDialog::open(QWidget* from, const DashboardParts& parts) {
    const QSizeF size(kWidth, kHeight);
    auto* frame = new BaseDialogStructure(
        new InboxDialog(parts),
        {.title = QStringLiteral("صندوق پیام"), .portraitSize = size, .landscapeSize = size},
        parts.theme);
    return DialogRoute::open(from, frame);
}

} // namespace halvoro
