#pragma once

#include <QColor>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace halvoro {

// The small line pictures of the pages' buttons, drawn in one colour at any size.
enum class LineGlyph {
    back,
    refresh,
    attach,
    send,
    download,
    clear,
    fullscreen,
    exitFullscreen,
    fitScreen
};

// One glyph at a fixed size; `turns` rotates it about its centre (a refresh that turns).
class LineIcon : public QWidget {
    Q_OBJECT
public:
    LineIcon(LineGlyph glyph, QColor colour, int side, QWidget* parent = nullptr);
    LineGlyph glyph() const { return glyph_; }
    void setColour(QColor colour);
    void setTurns(qreal turns);
    // Draws `glyph` into a square of side `side` at the painter's origin.
    static void paint(QPainter& painter, LineGlyph glyph, QColor colour, qreal side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineGlyph glyph_;
    QColor colour_;
    qreal turns_ = 0;
};

// A flat button showing one glyph; `glyph()` names it for tests and screen readers.
class LineIconButton : public QToolButton {
    Q_OBJECT
public:
    LineIconButton(LineGlyph glyph, QColor colour, int side, std::function<void()> action,
                   QWidget* parent = nullptr);
    LineGlyph glyph() const { return icon_->glyph(); }
    LineIcon& icon() { return *icon_; }

private:
    LineIcon* icon_ = nullptr;
};

} // namespace halvoro
