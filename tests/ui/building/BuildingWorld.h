#pragma once

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/services/files/BuildingBackgroundIO.h"
#include "testkit/ItemFixtures.h"
#include "testkit/ItemWorld.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/ItemPresenterTable.h"
#include "ui/shell/ThemeManager.h"

#include <memory>
#include <vector>

namespace halvoro::test {

// What the building screens take of an application under test, with the dialogs the generic
// item presenter was asked to open and the routes asked for. Floor pictures come from
// `backgrounds`; by default there are none. With `ownKinds` the kinds that bring their own tile
// and dialog present themselves as in the window; the others, and all without it, take the
// generic presenter.
struct ScreensFixture {
    explicit ScreensFixture(TestApp& app, BuildingBackgroundIO backgrounds = noFloorPictures(),
                            bool ownKinds = false);
    static BuildingBackgroundIO noFloorPictures();

    std::vector<std::int64_t> dialogsOpened;
    std::vector<std::string> routes;
    ThemeColors colors = ThemeColors::forMode(true);
    BuildingBackgroundIO backgrounds;
    GenericItemPresenter presenter;
    Language language = Language::English;
    std::unique_ptr<ItemPresenterTable> kinds;
    BuildingScreens screens;
};

struct ItemWorldHolder {
    ItemWorld world;
};

// A signed-in building for the building screens: floors 1 ("Ground") and 2 ("First") and 3
// (no regions); regions 11 "Hall" (floor 1) with every kind of item, 12 "Kitchen" (floor 1)
// with `kitchenItems` switched lights, 13 "Store" (floor 1, one light), 14 "Bedroom" (floor 2,
// one light) and 15 "Empty" (floor 1, no item). `adjust` may change the account first.
struct BuildingWorld : ItemWorldHolder, ScreensFixture {
    static constexpr std::int64_t kHall = 11, kKitchen = 12, kStore = 13, kBedroom = 14,
                                  kEmpty = 15;
    // The first id of the extra lights.
    static constexpr std::int64_t kFirstLight = 5000;

    explicit BuildingWorld(int kitchenItems = 2,
                           const std::function<void(Json& account)>& adjust = {});

    Building& building() { return world.building(); }
    std::shared_ptr<Building> buildingPtr() { return world.user().buildings.at(0); }
    std::shared_ptr<Region> region(std::int64_t id) { return building().findRegion(id); }
    TestApp& app() { return world.app; }
};

// A switched-light record of the building in `regionId`.
Json lightRecord(std::int64_t id, std::int64_t regionId, const std::string& name);

} // namespace halvoro::test
