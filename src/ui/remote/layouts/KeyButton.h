#pragma once

#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace halvoro {

// One key of a remote's key group, showing a symbol or a caption: a disc as wide as it may be up
// to 50, a rounded box filling its place, or a bare face on the group's own card.
class KeyButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Shape { disc, box, bare };
    static constexpr int kMaxDiameter = 50;

    KeyButton(Shape shape, const QColor& fill, const QColor& ink, QWidget* parent = nullptr);

    void setSymbol(Symbol symbol);
    std::optional<Symbol> symbol() const { return symbol_; }
    Shape shape() const { return shape_; }
    QColor fill() const { return fill_; }
    // A disc's diameter: the smaller of the width the button has and 50 (never above its
    // height, so that it is never cut).
    int diameter() const;
    // Where the key is drawn; only a press inside it counts.
    QRect face() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    Shape shape_;
    QColor fill_;
    QColor ink_;
    std::optional<Symbol> symbol_;
    // The symbol's picture at the side it was last drawn at.
    QIcon icon_;
    int iconSide_ = 0;
};

} // namespace halvoro
