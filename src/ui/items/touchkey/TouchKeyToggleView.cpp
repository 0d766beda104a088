/*
 * Draws a touch-key panel and turns presses on its scene keys into a callback. The view creates
 * the cells, gives each a key number or none, and positions them at every resize; a cell then
 * finds its key in the panel whenever it paints or is asked. Two free functions turn a key's
 * function into a picture and a label, looking up items and scenes through the building. The
 * thumbnail form has no cells at all, so the code that places them has to leave early for it.
 */
#include "ui/items/touchkey/TouchKeyToggleView.h"

#include "core/model/building/Building.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/scenario/Scenario.h"
#include "core/support/DecimalText.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/LongPress.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace halvoro {
namespace {

using F = TouchKeyFunction;

// Shares of the card's width.
constexpr double kToggleMargin = 0.05;
constexpr double kSpacing = 0.05;
// In pixels, unlike the two shares above, so the corners do not grow with the card.
constexpr double kTouchKeyToggleViewCardRadius = 15;
// The middle of the last row, always empty.
constexpr int kEmptyCell = 7;

// The building keeps scene ids as text while keys hold them as numbers, so each id is parsed
// before it is compared. The first match wins. The result is a borrowed pointer into the
// building's list, meant for immediate use.
const Scenario* sceneNumbered(const Building& building, std::int64_t id) {
    for (const auto& scene : building.scenarios)
        if (scene && parseDecimal(scene->id) == id) return scene.get();
    return nullptr;
}

// A long scene that is absent or 0 counts as not set, and the short scene's name stands alone.
// Short scene Evening with long scene Night gives "Evening ( Night )". If either id finds no
// scene, the generic word replaces the whole label, even when the other name is known.
QString sceneLabel(const Building* building, const TouchKey& key, Language language) {
    const QString unknown = textIn(language, "سناریو", "scenario", "scenario");
    const Scenario* shortPress = building ? sceneNumbered(*building, key.id) : nullptr;
    if (!shortPress) return unknown;
    QString label = QString::fromStdString(shortPress->name);
    if (key.longScene.value_or(0) == 0) return label;
    // The building cannot be null here, since the short scene was found through it.
    const Scenario* longPress = sceneNumbered(*building, *key.longScene);
    if (!longPress) return unknown;
    return label + QStringLiteral(" ( ") + QString::fromStdString(longPress->name) +
           QStringLiteral(" )");
}

QString stepLabel(bool increase, const char* persianColour, const char* colour, Language language) {
    const QString step = increase ? textIn(language, "افزایش", "Increase", "Increase")
                                  : textIn(language, "کاهش", "Decrease", "Decrease");
    return step + textIn(language, persianColour, colour, colour);
}

} // namespace

// The colour steps share the dimmer's two arrows: right for more, left for less. The lamp is the
// fallback for a key without a function, for a toggle key whose item is not found and for a panel
// without a building.
ImagesList touchKeyPicture(const TouchKeyToggle& panel, const TouchKey& key) {
    switch (key.type) {
    case F::Toggle: {
        const Building* building = panel.getBuilding();
        const auto bound = building ? building->findItem(key.id) : nullptr;
        return bound && bound->keyedAsCooler() ? ImagesList::KeyButtonCooler
                                               : ImagesList::KeyButtonLamp;
    }
    case F::Scene:
        return ImagesList::KeyButtonScene;
    case F::DimInc:
    case F::RedInc:
    case F::GreenInc:
    case F::BlueInc:
        return ImagesList::TouchKeyButtonRight;
    case F::DimDec:
    case F::RedDec:
    case F::GreenDec:
    case F::BlueDec:
        return ImagesList::TouchKeyButtonLeft;
    case F::Pump:
        return ImagesList::KeyButtonPump;
    case F::Speed:
        return ImagesList::KeyButtonSpeed;
    case F::Close:
        return ImagesList::KeyButtonClose;
    case F::Stop:
        return ImagesList::KeyButtonStop;
    case F::Open:
        return ImagesList::KeyButtonOpen;
    case F::NoFunction:
        break;
    }
    return ImagesList::KeyButtonLamp;
}

// What key.id refers to depends on the type: an item for a toggle key, a scene for a scene key. A
// toggle key whose item is not found gets an empty label, not the word for unknown.
QString touchKeyLabel(const TouchKeyToggle& panel, const TouchKey& key, Language language) {
    const Building* building = panel.getBuilding();
    switch (key.type) {
    case F::Toggle: {
        const auto bound = building ? building->findItem(key.id) : nullptr;
        return bound ? QString::fromStdString(bound->name()) : QString();
    }
    case F::Scene:
        return sceneLabel(building, key, language);
    case F::DimInc:
        return textIn(language, "افزایش", "Increase", "Increase");
    case F::DimDec:
        return textIn(language, "کاهش", "Decrease", "Decrease");
    case F::RedInc:
    case F::RedDec:
        return stepLabel(key.type == F::RedInc, "قرمز", "red", language);
    case F::GreenInc:
    case F::GreenDec:
        return stepLabel(key.type == F::GreenInc, "سبز", "green", language);
    case F::BlueInc:
    case F::BlueDec:
        return stepLabel(key.type == F::BlueInc, "آبی", "blue", language);
    case F::Pump:
        return textIn(language, "پمپ", "Pump", "Pump");
    case F::Speed:
        return textIn(language, "سرعت", "Speed", "Speed");
    case F::Close:
        return textIn(language, "بستن", "close", "close");
    case F::Stop:
        return textIn(language, "توقف", "stop", "stop");
    case F::Open:
        return textIn(language, "باز کردن", "open", "open");
    case F::NoFunction:
        break;
    }
    return textIn(language, "نامشخص", "Unknown", "مجهول");
}

// --- TouchKeyCell

TouchKeyCell::TouchKeyCell(const TouchKeyToggle& panel, std::optional<std::int64_t> keyNumber,
                           const Language* labelLanguage, QWidget* parent)
    : QAbstractButton(parent), panel_(panel), keyNumber_(keyNumber), labelLanguage_(labelLanguage) {
    // A click on a cell must not take the keyboard focus, nor should the cells be stops for the
    // Tab key.
    setFocusPolicy(Qt::NoFocus);
}

// The one test for an empty cell, shared by the picture, the label, the painting and the view's
// reacts: a slot without a function counts as no slot. The pointer belongs to the panel, so
// callers fetch it again each time instead of keeping it.
const TouchKey* TouchKeyCell::key() const {
    const TouchKey* key = keyNumber_ ? panel_.keyNumbered(*keyNumber_) : nullptr;
    return key && key->type != F::NoFunction ? key : nullptr;
}

ImagesList TouchKeyCell::picture() const {
    const TouchKey* shown = key();
    return shown ? touchKeyPicture(panel_, *shown) : ImagesList::KeyButtonLamp;
}

QString TouchKeyCell::label() const {
    const TouchKey* shown = key();
    return shown && labelLanguage_ ? touchKeyLabel(panel_, *shown, *labelLanguage_) : QString();
}

// Works from the bottom up: the label, if there is one, takes a single text line at the lower
// edge, and the picture is centred in what remains above the gap.
void TouchKeyCell::paintEvent(QPaintEvent*) {
    if (!key()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF free = rect();
    if (labelLanguage_) {
        QFont font = painter.font();
        // The type follows the cell's height with a floor of 9 pixels: a cell 140 high gets 20,
        // while one 50 high would get 7 and is raised to 9.
        font.setPixelSize(std::max(9, height() / 7));
        painter.setFont(font);
        const int line = painter.fontMetrics().height();
        const QRectF labelBox(0, height() - line, width(), line);
        painter.setPen(Qt::white);
        // Each label in its own direction: an English name elides at its right end, a Persian
        // one at its left, whatever the screen's language.
        const QString shown = label();
        QTextOption option(Qt::AlignCenter);
        option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        painter.drawText(labelBox, painter.fontMetrics().elidedText(shown, Qt::ElideRight, width()),
                         option);
        free.setBottom(labelBox.top() - kLabelGap);
    }
    const ImagesList wanted = picture();
    // The SVG is loaded only when the wanted picture differs from the last one, sparing a parse at
    // every paint. loaded_ starts empty, so the first paint always loads.
    if (loaded_ != wanted) {
        renderer_.load(imagePath(wanted));
        loaded_ = wanted;
    }
    // Scales to fit without distortion: a square picture in a free area of 80 by 55 is drawn 55 by
    // 55.
    const QSizeF drawn = renderer_.defaultSize().scaled(free.size().toSize(), Qt::KeepAspectRatio);
    renderer_.render(&painter,
                     QRectF(free.center() - QPointF(drawn.width(), drawn.height()) / 2, drawn));
}

// --- TouchKeyToggleView

TouchKeyToggleView::TouchKeyToggleView(TouchKeyToggle& panel, Options options, QWidget* parent)
    : QWidget(parent), panel_(panel), options_(std::move(options)) {
    panel_.fillOptions();
    setMinimumSize(24, 24);
    if (options_.form == Form::Thumbnail) {
        thumbnail_.load(imagePath(ImagesList::TouchKey));
        // Leaves every entry of cells_ null, which is why placeCells checks the form before it
        // touches them.
        return;
    }
    // The panel on the wall does not turn with the language, nor do its labels' ends.
    setLayoutDirection(Qt::LeftToRight);
    const bool labelled = options_.form == Form::Labelled;
    for (int index = 0; index < kCells; ++index) {
        // Indexes 0 to 6 get keys 1 to 7 and index 7 keeps no number. Index 8 therefore gets key 8
        // and not 9, as the empty cell uses up no key.
        std::optional<std::int64_t> number;
        if (index < kEmptyCell) number = index + 1;
        if (index == kCells - 1) number = 8;
        auto* cell = new TouchKeyCell(panel_, number, labelled ? options_.language : nullptr, this);
        cells_[std::size_t(index)] = cell;
        if (!labelled) {
            // The main tile's keys are the tile: its tap is the panel's.
            cell->setAttribute(Qt::WA_TransparentForMouseEvents);
            continue;
        }
        // Whether the key reacts is asked when the press happens, because its function or the
        // building's scenes may have changed since the cell was made. That test must stay in
        // front: it also ensures that key() is not null when it is dereferenced.
        cell->setLongPress(new LongPress(*cell, [this, cell] {
            if (reacts(*cell) && options_.onSceneKey)
                options_.onSceneKey(cell->key()->key, true, cell);
        }));
        // The release that ends a hold can arrive as a click as well; without the wasLong test,
        // one hold could report both a long and a short press.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            if (cell->longPress()->wasLong() || !reacts(*cell) || !options_.onSceneKey) return;
            options_.onSceneKey(cell->key()->key, false, cell);
        });
    }
}

bool TouchKeyToggleView::reacts(const TouchKeyCell& cell) const {
    const TouchKey* key = cell.key();
    const Building* building = panel_.getBuilding();
    return key && key->type == F::Scene && building && !building->scenarios.empty();
}

// A view of 200 by 120 gives a card with a side of 120, placed at x 40 and y 0.
QRectF TouchKeyToggleView::cardRect() const {
    const double side = std::min(width(), height());
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

// The cells are in no layout, so this is where they get their geometry.
void TouchKeyToggleView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

void TouchKeyToggleView::placeCells() {
    if (options_.form == Form::Thumbnail) return;
    const QRectF card = cardRect();
    const double margin = kToggleMargin * card.width();
    const double spacing = kSpacing * card.width();
    // Two margins and two gaps come off the width before it is split in three. A card 300 wide has
    // margins and gaps of 15 and cells of 80; index 5 is column 2, row 1, so it starts 205 from
    // the card's left and 110 from its top.
    const double side = (card.width() - 2 * margin - 2 * spacing) / 3;
    for (int index = 0; index < kCells; ++index) {
        const double x = card.left() + margin + (index % 3) * (side + spacing);
        const double y = card.top() + margin + (index / 3) * (side + spacing);
        cells_[std::size_t(index)]->setGeometry(QRectF(x, y, side, side).toRect());
    }
}

// Draws only the card behind the keys, or the whole picture for the thumbnail; the cells are child
// widgets and paint themselves on top.
void TouchKeyToggleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (options_.form == Form::Thumbnail) {
        thumbnail_.render(&painter, cardRect());
        return;
    }
    QColor fill(Qt::black);
    fill.setAlphaF(0.54f);
    QColor border(Qt::white);
    border.setAlphaF(0.3f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and is
    // not cut off at the view's edge.
    painter.drawRoundedRect(cardRect().adjusted(0.5, 0.5, -0.5, -0.5),
                            kTouchKeyToggleViewCardRadius, kTouchKeyToggleViewCardRadius);
}

} // namespace halvoro
