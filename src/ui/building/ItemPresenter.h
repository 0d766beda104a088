#pragma once

#include "ui/toolkit/pictures/ToolIcons.h"

#include <QColor>

#include <functional>
#include <memory>

class QWidget;

namespace halvoro {

class Item;
class ItemGroup;
struct ThemeColors;

// What the building screens need of an item kind: its own view inside the tiles, and what a tap
// and a long press on its tile do. `from` is the tile, for the dialogs the item opens.
class ItemPresenter {
public:
    virtual ~ItemPresenter() = default;
    virtual QWidget* makeView(Item& item) const = 0;
    // Its view in the small tiles (region tiles, group tiles, lists); by default the same.
    virtual QWidget* makeThumbnail(Item& item) const { return makeView(item); }
    virtual void onClick(const std::shared_ptr<Item>& item, QWidget* from) const = 0;
    virtual void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const = 0;
    // Opens the dialog of a group whose master is of the kind; false when the kind has no group
    // dialog or the group's members are not all of it.
    virtual bool openGroup(const std::shared_ptr<ItemGroup>&, QWidget*) const { return false; }
};

// The presenter of every kind until the kind brings its own: switchable items toggle on a tap,
// any other item opens its dialog; a long press asks the board for the item's full state and
// opens the dialog.
class GenericItemPresenter : public ItemPresenter {
public:
    using OpenDialog = std::function<void(const std::shared_ptr<Item>& item, QWidget* from)>;

    // Its pictures take the colours of `colors` as they are when drawn.
    GenericItemPresenter(OpenDialog openDialog, const ThemeColors& colors);

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    OpenDialog openDialog_;
    const ThemeColors& colors_;
    mutable ToolPixmapCache pictures_;
};

} // namespace halvoro
