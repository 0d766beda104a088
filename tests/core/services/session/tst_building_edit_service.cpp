// A building's floors, items and regions edited on the server: the record changes, and the
// session is kept, only on the server's "ok"; every caller hears back once.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/stair/StairConfig.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/Region.h"
#include "core/services/session/BuildingEditService.h"
#include "testkit/ModelFixtures.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The fixture account signed in; its building 10 has floors 1 and 2 and regions 11 and 12 on
// floor 1 (with items) and 13 on floor 2.
struct EditWorld {
    // Declared before app, so the folder is still there while the app that keeps its store in it
    // is destroyed.
    test::StoreTestFolder folder;
    test::TestApp app;
    BuildingEditService& edits = app.app.buildingEdits();
    std::shared_ptr<User> user;

    EditWorld() {
        // The store gets its folder before the sign-in, so what an edit saves under "user" can be
        // read back by the tests.
        app.app.store().init(folder.storeFolder());
        user = app.signIn(test::userFixture());
    }
    std::shared_ptr<Building> building() { return user->findBuilding(10); }
    // An empty reply stands for a request that failed without an answer. The assertion leaves only
    // this helper, not the calling test, but it still marks the test as failed.
    void answer(std::optional<std::string> reply) {
        ASSERT_FALSE(app.server.waiting.empty());
        app.server.reply(reply ? std::optional(QByteArray::fromStdString(*reply)) : std::nullopt);
    }
};

// Four ways of not being "ok": another message, text that is not JSON, no answer, and a "msg" that
// is a number instead of a text.
const std::optional<std::string> kNotOk[] = {R"({"msg":"error"})", "not json", std::nullopt,
                                             R"({"msg":1})"};

} // namespace

// Runs each edit against the four replies of kNotOk and then against "ok". The request must be out
// before the answer, while the change to the record must wait for it.
TEST(BuildingEditService, EachEditLandsOnlyOnOk) {
    // Each case sends one edit of the building and says whether the record shows it.
    const struct {
        const char* name;
        Urls endpoint;
        std::function<void(EditWorld&, BuildingEditService::Done)> send;
        // Asked after refusals as well as after "ok", so the values sent must differ from those in
        // the fixture; otherwise an unchanged record would look edited.
        std::function<bool(EditWorld&)> landed;
    } cases[] = {
        {"floor", Urls::storeFloor,
         [](EditWorld& w, auto done) {
             w.edits.renameFloor(*w.building(), w.building()->floors[0], "Roof", done);
         },
         [](EditWorld& w) { return w.building()->floors[0]->name == "Roof"; }},
        {"item", Urls::editItem,
         [](EditWorld& w, auto done) {
             // Changes three things in one request: the name, the region (from 11 to 13, which
             // lies on another floor) and the logging.
             w.edits.editItem(*w.building(), w.building()->findItem(1001), "Porch", 13, true, done);
         },
         [](EditWorld& w) {
             const auto item = w.building()->findItem(1001);
             // The three parts are joined, so an edit that lands partly counts as not landed.
             return item->storedName == "Porch" && item->regionId == 13 && item->logEnabled;
         }},
        {"region", Urls::storeRegion,
         [](EditWorld& w, auto done) {
             w.edits.storeRegion(*w.building(), w.building()->findRegion(11), "Lounge", 0.25, 1,
                                 done);
         },
         [](EditWorld& w) {
             const auto region = w.building()->findRegion(11);
             return region->name == "Lounge" && region->x == 0.25 && region->y == 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& reply : kNotOk) {
            // A new world for each reply, so no earlier edit or saved session can influence the
            // result.
            EditWorld world;
            std::vector<bool> heard;
            c.send(world, [&](bool accepted) { heard.push_back(accepted); });
            ASSERT_EQ(world.app.server.waiting.size(), 1u);
            EXPECT_EQ(world.app.server.waiting.front().endpoint, c.endpoint);
            // Read after sending and before answering: a difference found later can come only from
            // handling the answer.
            const std::string stored = world.app.app.store().readString("user");
            world.answer(reply);
            // Comparing the whole list checks the value and also that the caller was told exactly
            // once; a second call would make it {false, false}.
            EXPECT_EQ(heard, std::vector<bool>{false});
            EXPECT_FALSE(c.landed(world));
            EXPECT_EQ(world.app.app.store().readString("user"), stored);
        }
        EditWorld world;
        std::vector<bool> heard;
        c.send(world, [&](bool accepted) { heard.push_back(accepted); });
        const std::string stored = world.app.app.store().readString("user");
        world.answer(R"({"msg":"ok"})");
        EXPECT_EQ(heard, std::vector<bool>{true});
        EXPECT_TRUE(c.landed(world));
        // The saved session must differ now, which shows that the accepted edit was written to the
        // store and not just applied in memory.
        EXPECT_NE(world.app.app.store().readString("user"), stored);
    }
}

TEST(BuildingEditService, AnAnswerForAnotherAccountTouchesNothingButIsHeard) {
    EditWorld world;
    // Held across the second sign-in, so the first account's floor can still be examined after
    // another account has taken its place.
    const auto floor = world.building()->floors[0];
    const std::string before = floor->name;
    std::vector<bool> heard;
    world.edits.renameFloor(*world.building(), floor, "Late",
                            [&](bool accepted) { heard.push_back(accepted); });
    // Signs in again while the rename is waiting; the same fixture is used, but it is a new
    // account object, and the answer belongs to the old one.
    world.app.signIn(test::userFixture());
    world.answer(R"({"msg":"ok"})");
    EXPECT_EQ(floor->name, before);
    // The server said "ok", yet the caller hears false because the answer was not applied.
    EXPECT_EQ(heard, std::vector<bool>{false});
}

// Separates two results: whether the server accepted, and whether a region joined the building. An
// "ok" whose record is missing or unfit is still heard as accepted, with a null region.
TEST(BuildingEditService, ANewRegionJoinsOnlyWhenTheServerAnswersItsRecord) {
    const struct {
        const char* name;
        std::string reply;
        bool accepted;
        // Implies accepted. For example, a record with floor_id 1 answering a request for floor 2
        // is accepted, but the building keeps its number of regions.
        bool joins;
    } cases[] = {
        {"record", R"({"msg":"ok","region":{"id":40,"floor_id":2,"name":"Attic","x":0.5,"y":0}})",
         true, true},
        {"ok without record", R"({"msg":"ok"})", true, false},
        {"record of another floor",
         R"({"msg":"ok","region":{"id":40,"floor_id":1,"name":"Attic","x":0.5,"y":0}})", true,
         false},
        {"record without place", R"({"msg":"ok","region":{"id":40,"floor_id":2}})", true, false},
        {"refused", R"({"msg":"error"})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditWorld world;
        const auto building = world.building();
        const std::size_t before = building->regions.size();
        // The outer optional shows whether the callback ran at all, which a null region alone
        // could not tell from a callback that brought no region.
        std::optional<std::pair<bool, std::shared_ptr<Region>>> heard;
        world.edits.createRegion(building, 2, "Attic", 0.5, 0,
                                 [&](bool accepted, std::shared_ptr<Region> region) {
                                     heard.emplace(accepted, region);
                                 });
        ASSERT_EQ(world.app.server.waiting.size(), 1u);
        EXPECT_EQ(world.app.server.waiting.front().endpoint, Urls::storeRegion);
        world.answer(c.reply);
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->first, c.accepted);
        EXPECT_EQ(bool(heard->second), c.joins);
        EXPECT_EQ(building->regions.size(), before + (c.joins ? 1 : 0));
        if (c.joins) {
            // The caller receives the very object that was appended to the building, not a copy,
            // so later changes through either pointer are seen by both.
            EXPECT_EQ(building->regions.back(), heard->second);
            EXPECT_EQ(heard->second->id, 40);
            // The server's record says nothing about access, so the new region takes it from
            // whether the account administers the building.
            EXPECT_EQ(heard->second->allowed, building->isAdmin);
        }
    }
}

// Besides the answer heard, checks that the region disappears exactly when the answer is removed;
// with "exists", an error or no answer it must stay.
TEST(BuildingEditService, ARegionGoesOnlyOnOkAndItsItemsKeepTheirRegion) {
    const struct {
        const char* name;
        std::optional<std::string> reply;
        BuildingEditService::Removal heard;
    } cases[] = {
        {"ok", R"({"msg":"ok"})", BuildingEditService::Removal::removed},
        {"holds items", R"({"msg":"exists"})", BuildingEditService::Removal::holdsItems},
        {"refused", R"({"msg":"error"})", BuildingEditService::Removal::refused},
        {"failed", std::nullopt, BuildingEditService::Removal::refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditWorld world;
        const auto building = world.building();
        const auto region = building->findRegion(11);
        // Starts empty, so the comparison with the expected removal fails when the callback never
        // runs.
        std::optional<BuildingEditService::Removal> heard;
        world.edits.destroyRegion(building, region,
                                  [&](BuildingEditService::Removal removal) { heard = removal; });
        world.answer(c.reply);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(building->findRegion(11) == nullptr,
                  c.heard == BuildingEditService::Removal::removed);
        // Holds after a successful removal too: the item then names region 11 although
        // findRegion(11) gives null, so code that looks up an item's region has to cope with null.
        EXPECT_EQ(building->findItem(1001)->regionId, 11);
    }
}

// The stair light 1017 given its two ends, its first output and its steps: the server takes them
// as texts at the light's id; its "ok" puts them in the options, which stay even when the
// account's synchronisation then fails, and only a synchronisation that succeeded and still holds
// the light is heard as saved.
TEST(BuildingEditService, AStairLightsInstallationLandsInItsOptionsOnOkAndIsSavedOnceSynchronised) {
    const struct {
        const char* name;
        std::optional<std::string> reply;
        // What the account's synchronisation answers once the edit is accepted: "user" is the
        // whole account, "user without it" the account lacking light 1017, and the empty text a
        // failed request. No value means that no synchronisation is expected.
        std::optional<std::string> synchronisation;
        bool landed;
        // Implies landed, but not the reverse: two cases put the options in place and are still
        // heard as not saved.
        bool saved;
    } cases[] = {
        {"refused", R"({"msg":"error"})", std::nullopt, false, false},
        {"failed", std::nullopt, std::nullopt, false, false},
        {"not json", "ok", std::nullopt, false, false},
        {"ok, synchronisation failed", R"({"msg":"ok"})", "", true, false},
        {"ok, synchronised without the light", R"({"msg":"ok"})", "user without it", true, false},
        {"ok and synchronised", R"({"msg":"ok"})", "user", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditWorld world;
        // The cast gives null if item 1017 is not a stair light, and the assertion then stops
        // before it is used.
        const auto stair = std::dynamic_pointer_cast<Stair>(world.building()->findItem(1017));
        ASSERT_NE(stair, nullptr);
        const auto sensors = world.building()->getStairSensors();
        ASSERT_GE(sensors.size(), 2u);
        // Starts from the light's present settings and then overwrites the fields that the request
        // carries.
        StairConfig config = StairConfig::of(*stair, sensors);
        config.startSensor = sensors[0];
        config.endSensor = sensors[1];
        config.type = StairType::relay;
        config.startOn = 3;
        config.stairCount = 12;
        const std::string start = std::to_string(sensors[0]->id);
        const std::string end = std::to_string(sensors[1]->id);
        std::vector<bool> heard;
        // Read before sending, so the comparison after the reply covers the whole edit up to that
        // point.
        const std::string stored = world.app.app.store().readString("user");
        world.edits.editStair(stair, config, [&](bool saved) { heard.push_back(saved); });
        ASSERT_EQ(world.app.server.waiting.size(), 1u);
        const auto& request = world.app.server.waiting.front();
        EXPECT_EQ(request.endpoint, Urls::editStair);
        EXPECT_EQ(request.urlParam, "1017");
        EXPECT_TRUE(request.withToken);
        // The numbers go out as quoted texts, "12" and "3", and the comparison is of the exact
        // body, so the order of the keys counts as well.
        EXPECT_EQ(request.body, R"({"start_sensor_id":")" + start + R"(","end_sensor_id":")" + end +
                                    R"(","type":"relay","stair_count":"12","start_on":"3"})");
        world.answer(c.reply);
        // The same five values as they are kept in the light: the sensor ids and the two counts
        // are now numbers, 12 instead of "12". Sending and keeping therefore use two different
        // forms.
        const std::string options = R"({"start_sensor_id":)" + start + R"(,"end_sensor_id":)" +
                                    end + R"(,"type":"relay","stair_count":12,"start_on":3})";
        // hasValue is tested first because options may be empty, and then there is nothing to
        // dump.
        EXPECT_EQ(stair->options.hasValue() && stair->options->dump() == options, c.landed);
        // Checked while the synchronisation is still unanswered, so the session must have been
        // written on the "ok" itself.
        EXPECT_EQ(world.app.app.store().readString("user") != stored, c.landed)
            << "kept before the synchronisation";
        if (c.landed) {
            ASSERT_EQ(world.app.server.waiting.size(), 1u);
            EXPECT_EQ(world.app.server.waiting.front().endpoint, Urls::synchronization);
            // Serialised after the "ok" was applied, so the answer is built from the account as it
            // stands by then.
            Json user = world.user->toJson();
            Json& items = user["buildings"][0]["items"];
            // Dereferencing is allowed here because the cases that land all give a synchronisation
            // text.
            if (*c.synchronisation == "user without it") {
                for (auto entry = items.begin(); entry != items.end(); ++entry)
                    if ((*entry)["id"] == 1017) {
                        items.erase(entry);
                        // Erasing makes the iterator invalid, so the loop must end here.
                        break;
                    }
            }
            // Both texts starting with "user" send the account, changed or not; the empty one
            // becomes a request without an answer.
            world.answer(c.synchronisation->starts_with("user")
                             ? std::optional(Json({{"user", user}}).dump())
                             : std::nullopt);
        }
        EXPECT_TRUE(world.app.server.waiting.empty());
        // One entry for the whole edit, although an accepted one takes two requests: the caller
        // hears after the synchronisation, not after the first "ok".
        EXPECT_EQ(heard, std::vector<bool>{c.saved});
    }
}
