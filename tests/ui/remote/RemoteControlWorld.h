#pragma once

// The world of the control screen's and the key learning dialog's tests and pictures.
#include "../building/BuildingWorld.h"
#include "../toolkit/DialogWindow.h"
#include "../uikit/DialogOver.h"
#include "app/AppWindow.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/URRemote.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteScreens.h"

#include <QAbstractButton>

#include <memory>

namespace halvoro::test {

// The remote screens of `app` in the colours `colors`.
inline RemoteScreens remoteScreensIn(Application& app, const ThemeColors& colors) {
    return remoteScreensOf(
        ItemScreenParts{.context = {colors, app.language(), app.snackbar(), app.itemRenames()},
                        .session = itemSessionOf(app)});
}

// A TV remote of the hall's IR item: a row with Power (learned) and Volume (up learned, down
// not), a row with the Navigator and a row with Page, none of whose keys is learned; and a remote
// whose item has left the building. The list is loaded and its server version known.
inline std::shared_ptr<URRemote> tvRemote(std::int64_t itemId) {
    auto tv = std::make_shared<URRemote>(0, itemId, "TV", BuildingWorld::kHall);
    tv->id = "1702000000001";
    URRow first;
    first.align = URRowAlign::spaceBetween;
    first.layouts.push_back(URLayout::fromType(URLayouts::Power));
    first.layouts.push_back(URLayout::fromType(URLayouts::Volume));
    first.layouts[0].keys[0].data = {100, 200};
    first.layouts[0].keys[0].v = 2;
    first.layouts[1].keys[0].data = {300};
    URRow second;
    second.layouts.push_back(URLayout::fromType(URLayouts::Navigator));
    URRow third;
    third.layouts.push_back(URLayout::fromType(URLayouts::Page));
    tv->rows = {first, second, third};
    return tv;
}

struct RemoteControlWorld : BuildingWorld {
    static std::int64_t irItem() { return itemIdOf(ItemTypes::universalIrRemote); }
    static std::int64_t rfItem() { return itemIdOf(ItemTypes::universalRfRemote); }

    bool english = (app().app.language() = Language::English, true);
    RemoteScreens screens = remoteScreensIn(app().app, colors);
    std::shared_ptr<URRemote> tv = tvRemote(irItem());
    std::shared_ptr<URRemote> gone = std::make_shared<URRemote>(0, 424242, "Gone", kHall);

    RemoteControlWorld() {
        gone->id = "1702000000002";
        building().remotes.take(RemoteList::fromJson(Json::array({tv->toJson(), gone->toJson()})),
                                1);
        // The screens work on the list's own records.
        tv = building().remotes.remoteList().at(0);
        gone = building().remotes.remoteList().at(1);
        building().remotes.setVersionValid(true);
        app().sent.clear();
    }
    std::shared_ptr<UniversalRemote> item(std::int64_t id = irItem()) {
        return findUniversalRemote(building(), id);
    }
    URKey& key(std::size_t row, std::size_t group, std::size_t position = 0) {
        return tv->rows.at(row).layouts.at(group).keys.at(position);
    }
};

} // namespace halvoro::test
