#pragma once

#include <QPushButton>
#include <QString>

namespace halvoro {

// A picker's confirming button, in the theme's accent, at least 120 wide.
inline QPushButton* accentButton(const QString& text) {
    auto* button = new QPushButton(text);
    QPalette accent = button->palette();
    accent.setColor(QPalette::Button, accent.color(QPalette::Highlight));
    accent.setColor(QPalette::ButtonText, accent.color(QPalette::HighlightedText));
    button->setPalette(accent);
    button->setMinimumWidth(120);
    return button;
}

} // namespace halvoro
