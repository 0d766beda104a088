#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace halvoro {

enum class ACMode;

// The line pictures of the air-conditioner screens, drawn in one colour at any size.
enum class ACGlyph {
    // The modes: cool, dry, fan, heat.
    snowflake,
    waterDrop,
    circlingArrows,
    sun,
    // The room temperature.
    thermostat,
    // The louvre sweeping.
    swing,
};

// Draws `glyph` in `colour`, centred in the square inside `box`.
void paintACGlyph(QPainter& painter, ACGlyph glyph, const QColor& colour, const QRectF& box);

// The glyph of a mode with a picture of its own (cool, dry, fan, heat; `unknown` takes cool's
// snowflake); false for auto, which is named rather than drawn.
bool acModeGlyph(ACMode mode, ACGlyph& glyph);

// One glyph, filling the square its layout gives it; `colour()` tells how it is shown.
class ACGlyphView : public QWidget {
    Q_OBJECT
public:
    ACGlyphView(ACGlyph glyph, const QColor& colour, QWidget* parent = nullptr);

    ACGlyph glyph() const { return glyph_; }
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ACGlyph glyph_;
    QColor colour_;
};

} // namespace halvoro
