#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QAbstractButton>
#include <QSvgRenderer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace halvoro {

class LongPress;
class TouchKeyToggle;
struct TouchKey;

// The picture of a key by its function; a toggle key of an evaporative cooler shows a cooler.
ImagesList touchKeyPicture(const TouchKeyToggle& panel, const TouchKey& key);
// The label of a key in `language`: the name of the item a toggle key switches, the scenes of a
// scene key ("scenario" when one of them is unknown), or what the function does.
QString touchKeyLabel(const TouchKeyToggle& panel, const TouchKey& key, Language language);

// One of the nine cells of a panel's grid. It shows the slot of its key number as the panel
// holds it at each paint: the key's picture and, when labelled, its label under it; nothing for
// the middle of the last row, a missing slot or a key without a function.
class TouchKeyCell : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kLabelGap = 5;

    // `keyNumber` none: the cell is always empty. `labelLanguage` given: the cell is labelled.
    TouchKeyCell(const TouchKeyToggle& panel, std::optional<std::int64_t> keyNumber,
                 const Language* labelLanguage, QWidget* parent = nullptr);

    // The slot the cell shows; null when it is empty.
    const TouchKey* key() const;
    ImagesList picture() const;
    // Empty unless labelled.
    QString label() const;
    LongPress* longPress() const { return longPress_; }
    void setLongPress(LongPress* longPress) { longPress_ = longPress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TouchKeyToggle& panel_;
    std::optional<std::int64_t> keyNumber_;
    const Language* labelLanguage_;
    LongPress* longPress_ = nullptr;
    std::optional<ImagesList> loaded_;
    QSvgRenderer renderer_;
};

// A touch-key panel drawn as the panel: in the thumbnail form its picture; otherwise a dark
// square card with the keys in a 3 × 3 grid, laid out left to right in every language, keys 1 to
// 7 in the first seven cells, the middle of the last row empty and key 8 in the last. In the
// labelled form each key carries its label, and the scene keys take a tap and a long press (when
// the building has scenes). It keeps nothing of its own: every paint reads the panel.
class TouchKeyToggleView : public QWidget {
    Q_OBJECT
public:
    enum class Form { Thumbnail, Tile, Labelled };
    struct Options {
        Form form = Form::Tile;
        // The language of the labels, read at each paint; needed by the labelled form.
        const Language* language = nullptr;
        // A scene key of the labelled form was tapped (`held` false) or held.
        std::function<void(std::int64_t key, bool held, QWidget* cell)> onSceneKey{};
    };
    static constexpr int kCells = 9;

    TouchKeyToggleView(TouchKeyToggle& panel, Options options, QWidget* parent = nullptr);

    // The cells in reading order; null in the thumbnail form.
    TouchKeyCell* cell(int index) const { return cells_[std::size_t(index)]; }
    // The card, the largest square the view holds, centred.
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCells();
    // Whether a key reacts: a scene key, in a building that has scenes.
    bool reacts(const TouchKeyCell& cell) const;

    TouchKeyToggle& panel_;
    Options options_;
    std::array<TouchKeyCell*, kCells> cells_{};
    QSvgRenderer thumbnail_;
};

} // namespace halvoro
