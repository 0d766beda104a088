#pragma once

#include "ui/toolkit/ToolIcons.h"

#include <QColor>

#include <functional>
#include <memory>

class QWidget;

namespace halvoro {

class Item;

// What the building screens need of an item kind: its own view inside the tiles, and what a tap
// and a long press on its tile do. `from` is the tile, for the dialogs the item opens.
class ItemPresenter {
public:
    virtual ~ItemPresenter() = default;
    virtual QWidget* makeView(Item& item) const = 0;
    virtual void onClick(const std::shared_ptr<Item>& item, QWidget* from) const = 0;
    virtual void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const = 0;
};

// The presenter of every kind until the kind brings its own: switchable items toggle on a tap,
// any other item opens its dialog; a long press asks the board for the item's full state and
// opens the dialog.
class GenericItemPresenter : public ItemPresenter {
public:
    using OpenDialog = std::function<void(const std::shared_ptr<Item>& item, QWidget* from)>;

    GenericItemPresenter(OpenDialog openDialog, QColor textColor);

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    OpenDialog openDialog_;
    QColor textColor_;
    mutable ToolPixmapCache pictures_;
};

} // namespace halvoro
