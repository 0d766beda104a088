#pragma once

#include <QColor>
#include <QWidget>

namespace halvoro {

class Item;
class ToolPixmapCache;

// An item's picture until its kind brings its own: a bulb for switchable items, lit while the
// board reports them on, and a device outline for any other kind. It reads the item at every
// paint, so a redraw shows the current state.
class GenericItemView : public QWidget {
    Q_OBJECT
public:
    GenericItemView(Item& item, QColor textColor, ToolPixmapCache& pictures,
                    QWidget* parent = nullptr);

    // Whether the picture shows the item on (switchable items only).
    bool showsOn() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Item& item_;
    QColor textColor_;
    ToolPixmapCache& pictures_;
};

} // namespace halvoro
