/*
 * Builds a signed-in building with known floors, regions and lights, and wires the building
 * screens to it for tests. The account is shaped in a callback given to `ItemWorld`, and the
 * screens then take their services from that world's application. Callbacks handed to the
 * presenters and screens write into the fixture's own lists, where a test reads which dialogs and
 * routes were asked for.
 */
#include "BuildingWorld.h"

#include "app/AppWindow.h"
#include "core/services/files/BuildingBackgroundIO.h"
#include "core/services/files/FileManager.h"
#include "core/support/JsonCodec.h"
#include "ui/items/ItemKinds.h"

namespace halvoro::test {

// Copies the fixture's switched-light record and replaces three fields, so two lights differ in
// id, region and name alone. The kind's enum value is the index, so the records have to stand in
// enum order.
Json lightRecord(std::int64_t id, std::int64_t regionId, const std::string& name) {
    Json record = itemRecordsOfEveryKind().at(int(ItemTypes::swLight));
    record["id"] = id;
    record["region_id"] = regionId;
    record["name"] = name;
    return record;
}

namespace {

void shapeAccount(Json& account, int kitchenItems) {
    Json& building = account["buildings"][0];
    building["floors"] =
        Json::array({Json{{"id", 1}, {"building_id", 10}, {"name", "Ground"}, {"image", ""}},
                     Json{{"id", 2}, {"building_id", 10}, {"name", "First"}, {"image", ""}},
                     Json{{"id", 3}, {"building_id", 10}, {"name", "Roof"}, {"image", ""}}});
    const auto region = [](std::int64_t id, std::int64_t floor, const char* name, double x,
                           double y) {
        return Json{{"id", id}, {"floor_id", floor}, {"name", name}, {"x", x}, {"y", y}};
    };
    building["regions"] =
        Json::array({region(11, 1, "Hall", 0.1, 0.1), region(12, 1, "Kitchen", 0.5, 0.5),
                     region(13, 1, "Store", 0.7, 0.2), region(14, 2, "Bedroom", 0.2, 0.6),
                     region(15, 1, "Empty", 0.8, 0.8)});
    Json& items = building["items"];
    // Ids run on through the three groups: with two kitchen items the lamps get 5000 and 5001, the
    // store lamp 5002 and the bed lamp 5003.
    std::int64_t id = BuildingWorld::kFirstLight;
    for (int i = 0; i < kitchenItems; ++i)
        items.push_back(
            lightRecord(id++, BuildingWorld::kKitchen, "Lamp " + std::to_string(i + 1)));
    items.push_back(lightRecord(id++, BuildingWorld::kStore, "Store lamp"));
    items.push_back(lightRecord(id++, BuildingWorld::kBedroom, "Bed lamp"));
}

} // namespace

BuildingBackgroundIO ScreensFixture::noFloorPictures() {
    return BuildingBackgroundIO(FileManager(), [](const QString&) { return false; });
}

// The callbacks capture `this`, so the fixture must stay where it was built. `kinds` and `screens`
// are built from the other members and have to be declared after them.
ScreensFixture::ScreensFixture(TestApp& app, BuildingBackgroundIO pictures, bool ownKinds)
    : backgrounds(std::move(pictures)),
      presenter([this](const std::shared_ptr<Item>& item,
                       QWidget*) { dialogsOpened.push_back(item->id); },
                colors),
      kinds(!ownKinds ? nullptr
                      : makeItemPresenters(
                            std::make_unique<GenericItemPresenter>(
                                [this](const std::shared_ptr<Item>& item, QWidget*) {
                                    dialogsOpened.push_back(item->id);
                                },
                                colors),
                            ItemScreenParts{.context = {colors, language, app.app.snackbar(),
                                                        app.app.itemRenames()},
                                            .session = itemSessionOf(app.app)})),
      screens{AppLocalizations(Language::Persian),
              colors,
              app.app.auth(),
              app.app.authFlows(),
              app.app.buildingController(),
              app.app.boardSessions(),
              app.app.boardRequests(),
              app.app.boardLink(),
              app.app.apiContext(),
              app.app.snackbar(),
              backgrounds,
              kinds ? static_cast<const ItemPresenter&>(*kinds) : presenter,
              app.clock,
              app.app.remoteLists(),
              app.app.displaySettings(),
              {},
              [this](const std::string& route) { routes.push_back(route); }} {}

// `ItemWorldHolder` is the first base so that `world` exists when `ScreensFixture` takes
// `world.app`; a plain member would be built after both bases, too late.
BuildingWorld::BuildingWorld(int kitchenItems, const std::function<void(Json& account)>& adjust)
    : ItemWorldHolder{ItemWorld(itemRecordsOfEveryKind(),
                                [&](Json& account) {
                                    shapeAccount(account, kitchenItems);
                                    // Runs after the shaping, so a test can change what was set
                                    // there. The default is an empty function, which would throw
                                    // if called.
                                    if (adjust) adjust(account);
                                })},
      ScreensFixture(world.app) {}

} // namespace halvoro::test
