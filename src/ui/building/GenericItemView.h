#pragma once

#include <QWidget>

namespace halvoro {

class Item;
class ToolPixmapCache;
struct ThemeColors;

// An item's picture until its kind brings its own: a bulb for switchable items, lit while the
// board reports them on, and a device outline for any other kind, drawn in the theme's text
// colour. It reads the item and the theme at every paint, so a redraw shows the current state in
// the current theme.
class GenericItemView : public QWidget {
    Q_OBJECT
public:
    GenericItemView(Item& item, const ThemeColors& colors, ToolPixmapCache& pictures,
                    QWidget* parent = nullptr);

    // Whether the picture shows the item on (switchable items only).
    bool showsOn() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Item& item_;
    const ThemeColors& colors_;
    ToolPixmapCache& pictures_;
};

} // namespace halvoro
