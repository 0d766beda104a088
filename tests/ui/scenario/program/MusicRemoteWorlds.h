#pragma once

// The worlds of the music and remote dialogs' tests and pictures.
#include "EntryDialogWorld.h"
#include "app/AppWindow.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/URRemote.h"
#include "ui/items/ItemScreenParts.h"

namespace halvoro::test {

inline std::int64_t irItem() {
    return itemIdOf(ItemTypes::universalIrRemote);
}
inline std::int64_t rfItem() {
    return itemIdOf(ItemTypes::universalRfRemote);
}

// The building world with a second player, "Terrace", after the hall's, and the window's item
// parts in the dialogs' context.
struct MusicWorld : ProgramWorld {
    static constexpr std::int64_t kTerrace = 7200;
    ItemScreenParts screenParts{
        .context = {colors, language, app().app.snackbar(), app().app.itemRenames()},
        .session = itemSessionOf(app().app)};
    MusicWorld()
        : ProgramWorld(2, [](Json& account) {
              account["buildings"][0]["items"].push_back(
                  itemOf(ItemTypes::musicPlayer, kTerrace, kHall, "Terrace"));
          }) {
        context.items = &screenParts;
    }
    static std::int64_t hallPlayer() { return itemIdOf(ItemTypes::musicPlayer); }
};

// A TV remote of the IR item with a learned Power key, a learned VolumeUp key and an unlearned
// VolumeDown key; an air conditioner's remote; and a remote whose item has left the building.
struct RemotesWorld : EntryDialogWorld {
    URRemote tv{0, irItem(), "TV", kHall};
    RemotesWorld() {
        URRow row;
        row.align = URRowAlign::start;
        row.layouts.push_back(URLayout::fromType(URLayouts::Power));
        row.layouts.push_back(URLayout::fromType(URLayouts::Volume));
        row.layouts[0].keys[0].data = {100, 200};
        row.layouts[0].keys[0].v = 2;
        row.layouts[1].keys[0].data = {300};
        tv.rows.push_back(row);
        URRemote ac(0, irItem(), "Cooler", kHall);
        ac.ac = true;
        URRemote gone(0, 424242, "Gone", kHall);
        building().remotes.take(
            RemoteList::fromJson(Json::array({tv.toJson(), ac.toJson(), gone.toJson()})), 1);
    }
    const URKey& power() const { return tv.rows[0].layouts[0].keys[0]; }
};

} // namespace halvoro::test
