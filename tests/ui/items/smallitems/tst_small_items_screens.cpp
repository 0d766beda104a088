// The tiles of the small kinds (amplifier power, hub switch, wall key) as the window's presenters
// make them, and what a tap and a long press on them do.
#include "../../toolkit/DialogWindow.h"
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "app/AppWindow.h"
#include "core/model/items/audiopower/AudioPower.h"
#include "testkit/ItemWorld.h"
#include "ui/building/GenericItemView.h"
#include "ui/items/ItemKinds.h"
#include "ui/items/audiopower/AudioPowerView.h"
#include "ui/items/hubswitch/HubSwitchView.h"
#include "ui/items/key/KeyView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro {
namespace {

// Builds the presenter table that makes item tiles and checks through it which widget draws an
// item and what a tap or a long press sends. SmallItemsWorld derives from the dialog world, so the
// context and items of the base exist before the table is built from them. Its generic presenter
// gets a callback that does nothing. The tests feed states in with onUpdateItem, read the picture
// back from the view, and call onClick or onLongClick before looking at packets().
struct SmallItemsWorld : test::ItemDialogWorld {
    SmallItemsWorld()
        : presenters(makeItemPresenters(
              std::make_unique<GenericItemPresenter>([](const std::shared_ptr<Item>&, QWidget*) {},
                                                     context.theme),
              ItemScreenParts{.context = context, .session = itemSessionOf(items.app.app)})) {}

    // Callers dereference the result at once, so the building must hold an item of the kind asked
    // for.
    std::shared_ptr<Item> item(ItemTypes kind) {
        return items.building().findItem(test::itemIdOf(kind));
    }

    std::unique_ptr<ItemPresenterTable> presenters;
};

TEST(SmallItemTiles, EachKindDrawsItsOwnPictureAndTheOthersTheGenericOne) {
    SmallItemsWorld world;
    const struct {
        ItemTypes kind;
        // dynamic_cast gives null for a view of another class and also for a null view, so a
        // presenter that makes nothing fails the same check as one that makes the wrong tile.
        std::function<bool(QWidget*)> drawnBy;
    } cases[] = {
        {ItemTypes::audioPower, [](QWidget* view) { return dynamic_cast<AudioPowerView*>(view); }},
        {ItemTypes::hubSwitch, [](QWidget* view) { return dynamic_cast<HubSwitchView*>(view); }},
        {ItemTypes::key, [](QWidget* view) { return dynamic_cast<KeyView*>(view); }},
        {ItemTypes::speaker, [](QWidget* view) { return dynamic_cast<GenericItemView*>(view); }},
        {ItemTypes::input, [](QWidget* view) { return dynamic_cast<GenericItemView*>(view); }},
        {ItemTypes::coolerKey, [](QWidget* view) { return dynamic_cast<GenericItemView*>(view); }},
    };
    for (const auto& c : cases) {
        // makeThumbnail hands back a bare pointer, and the test takes over its deletion.
        std::unique_ptr<QWidget> thumbnail(world.presenters->makeThumbnail(*world.item(c.kind)));
        EXPECT_TRUE(c.drawnBy(thumbnail.get())) << itemTypesName(c.kind);
    }
    // The class of a view does not tell which image it draws, so the hub switch and the key are
    // made once more and asked for their picture.
    std::unique_ptr<QWidget> hub(
        world.presenters->makeThumbnail(*world.item(ItemTypes::hubSwitch)));
    EXPECT_EQ(static_cast<ItemPictureView*>(hub.get())->picture(), ImagesList::Hub);
    std::unique_ptr<QWidget> key(world.presenters->makeThumbnail(*world.item(ItemTypes::key)));
    EXPECT_EQ(static_cast<ItemPictureView*>(key.get())->picture(), ImagesList::Key);
}

TEST(SmallItemTiles, AmplifierPictureFollowsItsStateAndATapSwitchesIt) {
    SmallItemsWorld world;
    const auto power = std::static_pointer_cast<AudioPower>(world.item(ItemTypes::audioPower));
    AudioPowerView view(*power);
    // The picture is on for 1 and for 2. The loop ends on 2, and the tap below depends on that
    // last state.
    const std::pair<std::int64_t, ImagesList> pictures[] = {
        {0, ImagesList::AmplifierOff}, {1, ImagesList::AmplifierOn}, {2, ImagesList::AmplifierOn}};
    for (const auto& [st, picture] : pictures) {
        power->onUpdateItem(Json{{"st", st}});
        EXPECT_EQ(view.picture(), picture) << st;
    }
    // Drops what was sent so far, so that the next look holds the tap's command alone.
    world.items.app.sent.clear();
    world.presenters->onClick(power, &world.over.window);
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", power->id}, {"com", 2}, {"st", 1}}}))
        << "a state of 2 is not 1: the tap switches on";
    // packets() empties the list it returns, so the tap's command is gone and this comparison sees
    // just the request of the long press.
    world.presenters->onLongClick(power, &world.over.window);
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", power->id}, {"com", 7}}}));
    EXPECT_NE(test::waitShown<ItemDialog>(), nullptr) << "the frame's own dialog";
}

TEST(SmallItemScreens, Screenshots) {
    SmallItemsWorld world;
    const auto power = std::static_pointer_cast<AudioPower>(world.item(ItemTypes::audioPower));
    for (const std::int64_t st : {0, 1}) {
        test::ScreenshotGallery::shoot(QStringLiteral("audio-power-tile-%1").arg(st ? "on" : "off"),
                                       {120, 120}, [power, st](const AppLocalizations&) {
                                           // The state is set before the view exists, so the view
                                           // has to take its first picture from the item and not
                                           // from a later update.
                                           power->onUpdateItem(Json{{"st", st}});
                                           return new AudioPowerView(*power);
                                       });
    }
    test::ScreenshotGallery::shoot("hub-switch-thumbnail", {120, 120},
                                   [](const AppLocalizations&) { return new HubSwitchView; });
    test::ScreenshotGallery::shoot("key-thumbnail", {120, 120},
                                   [](const AppLocalizations&) { return new KeyView; });
}

} // namespace
} // namespace halvoro
