#pragma once

#include "core/model/remote/ACFan.h"
#include "core/model/remote/ACMode.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

namespace halvoro {

class ACGlyphView;
class SevenSegmentDisplay;

// What the panel shows beside mode, fan and temperature.
struct ACLCDOptions {
    bool off = false;
    // The room temperature; its card is shown only with one.
    std::optional<std::int64_t> realTemp{};
    bool swing = false;
};

// The LCD-like panel of an air conditioner's state: the mode band (the current mode's glyph or
// "Auto" dark, the others faint), the set temperature ("OFF" when off, nothing in fan mode) with
// the swing glyph and the unit beside it and, when given, the room temperature on a dark card,
// and the fan band. It is square in the box it is given and laid out left to right in every
// language, with the same texts in every language. It keeps nothing but what it was last told
// to show.
class ACLCDView : public QWidget {
    Q_OBJECT
public:
    using Options = ACLCDOptions;

    // The LCD's grey-green.
    static constexpr QColor kFace{113, 121, 82};
    // The room temperature card's.
    static constexpr QColor kRoomCard{29, 29, 29};
    static constexpr int kRadius = 15;

    ACLCDView(ACFan fan, ACMode mode, std::int64_t temp, Options options = {},
              QWidget* parent = nullptr);

    // Shows another state in the same panel.
    void present(ACFan fan, ACMode mode, std::int64_t temp, Options options = {});

    // The parts, for the screens' tests: each has the property "lit" while it is drawn dark.
    QWidget* modeAuto() const { return modeAuto_; }
    // Cool, dry, fan and heat, in that order.
    const std::array<ACGlyphView*, 4>& modeGlyphs() const { return modeGlyphs_; }
    QWidget* roomCard() const { return roomCard_; }
    SevenSegmentDisplay* roomTemperature() const { return roomTemperature_; }
    SevenSegmentDisplay* setTemperature() const { return setTemperature_; }
    QWidget* swingColumn() const { return swingColumn_; }
    ACGlyphView* swingGlyph() const { return swingGlyph_; }
    SevenSegmentDisplay* unit() const { return unit_; }
    // Auto, 1, 2, 3.
    const std::array<QWidget*, 4>& fanItems() const { return fanItems_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {250, 250}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The square the panel is drawn in.
    QRectF face() const;
    void place();

    ACFan fan_;
    ACMode mode_;
    std::int64_t temp_;
    Options options_;

    QWidget* modeLabel_;
    std::array<ACGlyphView*, 4> modeGlyphs_{};
    QWidget* modeAuto_;
    QWidget* roomCard_;
    ACGlyphView* roomGlyph_;
    SevenSegmentDisplay* roomTemperature_;
    SevenSegmentDisplay* setTemperature_;
    QWidget* swingColumn_;
    ACGlyphView* swingGlyph_;
    SevenSegmentDisplay* unit_;
    QWidget* fanLabel_;
    std::array<QWidget*, 4> fanItems_{};
};

} // namespace halvoro
