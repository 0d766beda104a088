// The groups of round keys that read left to right in every language, as the physical pads do.
#include "ui/remote/layouts/KeyDrawing.h"

#include <QGridLayout>

#include <array>

namespace halvoro {
namespace {

constexpr int kRoundKeyGap = 8;

QGridLayout* roundKeyGrid(KeyDrawing& drawing) {
    drawing.view.setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(&drawing.view);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kRoundKeyGap);
    return grid;
}

} // namespace

void drawKeypadKeys(KeyDrawing& drawing) {
    QGridLayout* pad = roundKeyGrid(drawing);
    // The key of digit n is key n; the kind's eleventh key (ten) has no button.
    for (int digit = 1; digit <= 9; ++digit)
        pad->addWidget(
            drawing.key(std::size_t(digit), KeyButton::Shape::disc, QString::number(digit)),
            (digit - 1) / 3, (digit - 1) % 3);
    pad->addWidget(drawing.key(0, KeyButton::Shape::disc, QStringLiteral("0")), 3, 1);
}

void drawKeypadFourKeys(KeyDrawing& drawing) {
    QGridLayout* row = roundKeyGrid(drawing);
    for (int digit = 1; digit <= 4; ++digit)
        row->addWidget(
            drawing.key(std::size_t(digit - 1), KeyButton::Shape::disc, QString::number(digit)), 0,
            digit - 1);
}

void drawAlphabetKeys(KeyDrawing& drawing) {
    QGridLayout* row = roundKeyGrid(drawing);
    const std::array<QColor, 4> fills = {kKeyRed, kKeyGreen, kKeyDeepOrange, kKeyBlue};
    for (int letter = 0; letter < 4; ++letter)
        row->addWidget(drawing.key(std::size_t(letter), KeyButton::Shape::disc,
                                   QString(QChar(u'A' + letter)), fills[std::size_t(letter)]),
                       0, letter);
}

} // namespace halvoro
