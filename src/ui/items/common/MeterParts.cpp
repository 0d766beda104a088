/*
 * Small builders for meter dialogs: a choice between two texts, a rounded card and a tick button.
 */
#include "ui/items/common/MeterParts.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QLayout>
#include <QToolButton>
#include <QWidget>

namespace halvoro {

QString persianOrEnglish(Language language, const char* persian, const char* english) {
    return QString::fromUtf8(language == Language::Persian ? persian : english);
}

QWidget* meterCard(QLayout* content, const QColor& fill) {
    QWidget* card = roundedPanel(fill, 10);
    // The card takes ownership of the layout and becomes the parent of its widgets.
    card->setLayout(content);
    return card;
}

QToolButton* tickButton(const QColor& colour, int side) {
    // Made without a parent, so the caller must place it in one.
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(toolIcon(ToolIcons::done, colour, side));
    button->setIconSize(QSize(side, side));
    return button;
}

} // namespace halvoro
