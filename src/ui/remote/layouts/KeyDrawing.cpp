/*
 * Turns the positions of a key group into buttons that report presses, and centres a card of such
 * buttons in its place. A drawing function asks a KeyDrawing for buttons and captions and arranges
 * them in layouts of its own. The KeyDrawing lasts only as long as the drawing, so the handlers
 * left on the buttons hold copies of the callback and the position, and nothing of the KeyDrawing
 * itself.
 */
#include "ui/remote/layouts/KeyDrawing.h"

#include "core/model/remote/URLayout.h"
#include "ui/shell/Contrast.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/LongPress.h"

#include <QLabel>

#include <algorithm>

namespace halvoro {

KeyDrawing::KeyDrawing(const URLayout& group, const ThemeColors& colors, Language shownIn,
                       KeyGroupPress onKey, QWidget& groupView)
    : view(groupView), theme(colors), language(shownIn), group_(group), onKey_(std::move(onKey)) {
    view.setLayoutDirection(LocaleController::layoutDirection(language));
}

KeyButton* KeyDrawing::key(std::size_t position, KeyButton::Shape shape, const KeyFace& face,
                           std::optional<QColor> fill) {
    const QColor background = fill.value_or(theme.flowMenuColor);
    // A coloured key takes the ink that reads on it; the others the theme's text.
    const QColor ink = fill ? inkOn(*fill) : theme.textColor;
    auto* button = new KeyButton(shape, background, ink, &view);
    if (const auto* symbol = std::get_if<Symbol>(&face))
        button->setSymbol(*symbol);
    else
        button->setText(std::get<QString>(face));
    button->setProperty("keyPosition", static_cast<int>(position));
    // Checked before the record's keys, so that a preview's button stays enabled even where the
    // record has no key for it.
    if (!onKey_) {
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        return button;
    }
    // A record may hold fewer keys than the kind draws: such a button names no key.
    if (position >= group_.keys.size()) {
        button->setEnabled(false);
        return button;
    }
    auto* held = new LongPress(*button, [onKey = onKey_, position] { onKey(position, true); });
    // A click that follows a long press is dropped here; otherwise one hold would report twice.
    QObject::connect(button, &QAbstractButton::clicked, button, [onKey = onKey_, position, held] {
        if (!held->wasLong()) onKey(position, false);
    });
    return button;
}

QLabel* KeyDrawing::caption(const QString& text) {
    auto* label = new QLabel(text, &view);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: bold;")
                             .arg(cssColor(theme.textColor)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

CentredKeyCard::CentredKeyCard(QWidget* card, int maxWidth, bool square, QWidget* parent)
    : QWidget(parent), card_(card), maxWidth_(maxWidth), square_(square) {
    // No layout holds the card: it becomes a child here and `resizeEvent` alone places it.
    card_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CentredKeyCard::sizeHint() const {
    return {maxWidth_, square_ ? maxWidth_ : card_->sizeHint().height()};
}

QSize CentredKeyCard::minimumSizeHint() const {
    // A least width of 0 lets a narrow place squeeze the card below `maxWidth_`, while the height
    // is kept.
    return {0, sizeHint().height()};
}

void CentredKeyCard::resizeEvent(QResizeEvent*) {
    const int width = std::min(this->width(), maxWidth_);
    // A square card with a limit of 180, in a place 120 wide and 180 high, becomes 120 by 120 and
    // starts at (0, 30).
    const int height = square_ ? std::min(width, this->height()) : this->height();
    card_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

} // namespace halvoro
