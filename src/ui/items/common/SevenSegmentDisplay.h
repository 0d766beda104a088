#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace halvoro {

// A reading in the look of a seven-segment display, drawn segment by segment so that it needs
// no font: digits, '-', the letters 'C', 'c', 'F' and 'O' (as "OFF"), '.', the units '°' and
// '%', and blanks (any other character is a blank). The unlit segments
// show faintly, as on a real display. Readings run left to right in every language.
class SevenSegmentDisplay : public QWidget {
    Q_OBJECT
public:
    // `digitHeight`: the height of a digit in logical pixels, what a font's size would be.
    SevenSegmentDisplay(int digitHeight, const QColor& colour, QWidget* parent = nullptr);

    void setText(const QString& text);
    // A tile scales its reading to the room it has.
    void setDigitHeight(int digitHeight);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }
    QString text() const { return text_; }
    // The segments a to g (bits 0 to 6: top, upper right, lower right, bottom, lower left, upper
    // left, middle) that `character` lights.
    static int segmentsOf(QChar character);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width `character` takes, a point narrower than a digit.
    double advance(QChar character) const;
    // Draws a unit sign in the box of `width` from `left`; false for a character that is none.
    bool paintUnit(QPainter& painter, QChar character, double left, double top) const;

    int digitHeight_;
    QColor colour_;
    QString text_;
};

} // namespace halvoro
