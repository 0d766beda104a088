// The groups of one round key.
#include "ui/remote/layouts/KeyDrawing.h"

#include <QHBoxLayout>

namespace halvoro {
namespace {

// The button stands for key 0 of the group. An absent `fill` is passed on as it is, and `key` then
// takes the theme's menu colour and text colour.
void drawOneDiscKey(KeyDrawing& drawing, Symbol symbol, std::optional<QColor> fill = {}) {
    auto* line = new QHBoxLayout(&drawing.view);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(drawing.key(0, KeyButton::Shape::disc, symbol, fill));
}

} // namespace

void drawPowerKeys(KeyDrawing& drawing) {
    // Being filled, this key gets its ink from `inkOn`.
    drawOneDiscKey(drawing, Symbol::Power, kKeyRed);
}

void drawInputKeys(KeyDrawing& drawing) {
    drawOneDiscKey(drawing, Symbol::Input);
}

void drawMuteKeys(KeyDrawing& drawing) {
    drawOneDiscKey(drawing, Symbol::VolumeOff);
}

} // namespace halvoro
