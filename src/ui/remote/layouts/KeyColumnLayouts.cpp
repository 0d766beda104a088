// The groups of two keys one above the other, named between them.
#include "ui/remote/layouts/KeyDrawing.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/RoundedPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// The most a column is wide; a narrower place narrows the card with it.
constexpr int kKeyColumnWidth = 70;

// `first` becomes key 0 on top and `second` key 1 below, so the order of keys in the record
// decides what each one sends. The widgets start as children of the group's view and move onto the
// card when its layout takes them.
void drawKeyColumn(KeyDrawing& drawing, Symbol first, const QString& name, Symbol second) {
    QWidget* card = roundedPanel(drawing.theme.flowMenuColor, 14);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(2);
    column->addWidget(drawing.key(0, KeyButton::Shape::bare, first));
    column->addWidget(drawing.caption(name));
    column->addWidget(drawing.key(1, KeyButton::Shape::bare, second));
    auto* line = new QHBoxLayout(&drawing.view);
    line->setContentsMargins(0, 0, 0, 0);
    // In a view 100 wide the card gets 70, with 15 free at either side.
    line->addWidget(new CentredKeyCard(card, kKeyColumnWidth, false));
}

} // namespace

void drawVolumeKeys(KeyDrawing& drawing) {
    drawKeyColumn(drawing, Symbol::Add, QStringLiteral("VOL"), Symbol::Remove);
}

void drawPageKeys(KeyDrawing& drawing) {
    drawKeyColumn(drawing, Symbol::ArrowUp, QStringLiteral("P"), Symbol::ArrowDown);
}

} // namespace halvoro
