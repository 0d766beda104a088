// The groups of one row of wide keys, in the reading direction of the language.
#include "ui/remote/layouts/KeyDrawing.h"
#include "ui/shell/LocaleController.h"
#include "ui/toolkit/UiText.h"

#include <QHBoxLayout>

#include <initializer_list>

namespace halvoro {
namespace {

constexpr int kWideKeyGap = 8;

// The order of `faces` is the order of the keys: the first face is key 0. The line follows the
// view's direction, so in a right-to-left language key 0 stands at the right. With equal stretch,
// three keys in a width of 316 get 100 each after two gaps of 8.
void drawWideKeyRow(KeyDrawing& drawing, std::initializer_list<KeyFace> faces) {
    auto* line = new QHBoxLayout(&drawing.view);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kWideKeyGap);
    std::size_t position = 0;
    for (const KeyFace& face : faces)
        line->addWidget(drawing.key(position++, KeyButton::Shape::box, face), 1);
}

QString openCaption(Language language) {
    return textIn(language, "باز کردن", "open", "open");
}

QString closeCaption(Language language) {
    return textIn(language, "بستن", "close", "close");
}

} // namespace

void drawUpDownDoorWithPauseKeys(KeyDrawing& drawing) {
    // Up is key 0, pause key 1 and down key 2.
    drawWideKeyRow(drawing, {Symbol::ArrowUp, Symbol::Pause, Symbol::ArrowDown});
}

void drawLeftRightWithPauseKeys(KeyDrawing& drawing) {
    // Back points to where the line starts, forward to where it goes.
    const bool rightToLeft = LocaleController::layoutDirection(drawing.language) == Qt::RightToLeft;
    // Only the symbols change sides, not the positions: key 0 stays first in the line, so read
    // right to left it stands at the right and points right.
    drawWideKeyRow(drawing, {rightToLeft ? Symbol::ArrowRight : Symbol::ArrowLeft, Symbol::Pause,
                             rightToLeft ? Symbol::ArrowLeft : Symbol::ArrowRight});
}

void drawOpenCloseWithPauseKeys(KeyDrawing& drawing) {
    // Pause takes position 1 here, which makes close key 2; in `drawOpenCloseKeys` close is key 1.
    drawWideKeyRow(drawing,
                   {openCaption(drawing.language), Symbol::Pause, closeCaption(drawing.language)});
}

void drawOpenCloseKeys(KeyDrawing& drawing) {
    drawWideKeyRow(drawing, {openCaption(drawing.language), closeCaption(drawing.language)});
}

void drawEnableDisableKeys(KeyDrawing& drawing) {
    // Activate must be key 0 of the record and deactivate key 1.
    drawWideKeyRow(drawing,
                   {textIn(drawing.language, "فعال کردن", "Activate", "Activate"),
                    textIn(drawing.language, "غیر فعال کردن", "Deactivate", "Deactivate")});
}

void drawOnOffKeys(KeyDrawing& drawing) {
    drawWideKeyRow(drawing, {textIn(drawing.language, "روشن", "on", "على"),
                             textIn(drawing.language, "خاموش", "off", "ايقاف")});
}

} // namespace halvoro
