// The navigator: a cross of four arrows around OK on a square card.
#include "ui/remote/layouts/KeyDrawing.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/RoundedPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace halvoro {
namespace {

constexpr int kNavigatorSide = 180;

} // namespace

void drawNavigatorKeys(KeyDrawing& drawing) {
    QWidget* card = roundedPanel(drawing.theme.flowMenuColor, 18);
    // Each arrow stands on the side it points to, in every language: a mirrored cross would put
    // the right arrow at the left of a left-to-right screen.
    card->setLayoutDirection(Qt::LeftToRight);
    auto* cross = new QGridLayout(card);
    cross->setContentsMargins(6, 6, 6, 6);
    cross->setSpacing(0);
    const auto place = [&](std::size_t position, const KeyFace& face, int row, int column) {
        KeyButton* button = drawing.key(position, KeyButton::Shape::bare, face);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        cross->addWidget(button, row, column);
    };
    place(0, Symbol::ArrowUp, 0, 1);
    place(2, Symbol::ArrowLeft, 1, 0);
    place(4, QStringLiteral("OK"), 1, 1);
    place(3, Symbol::ArrowRight, 1, 2);
    place(1, Symbol::ArrowDown, 2, 1);
    for (int line = 0; line < 3; ++line) {
        cross->setRowStretch(line, 1);
        cross->setColumnStretch(line, 1);
    }
    auto* box = new QHBoxLayout(&drawing.view);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new CentredKeyCard(card, kNavigatorSide, true));
}

} // namespace halvoro
