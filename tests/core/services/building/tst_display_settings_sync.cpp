/*
 * Plays out how a building's display settings travel between the setting object, the local store
 * and a fake server. Requests queue in `server.waiting` and are answered one at a time: a
 * directory listing names the server's file, the time in that name is compared with the remembered
 * one, and a newer file is downloaded. Saving runs the other way, from store to upload to a
 * listing that tells how the server stamped the copy. The check that follows a load waits on a
 * timer, so a test must advance the fake clock before a request appears.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/layout/Region.h"
#include "core/services/building/DisplaySettingsSync.h"
#include "core/support/JsonCodec.h"
#include "core/support/LocalDateTime.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RecordWorld;

// The suffix is the building's id. The server's stamp of the same settings lies under this key
// with "_server" added.
constexpr char kSettingsKey[] = "Settings_10";

// The outer "ok" has to read "ok" for the names to count; the "not ok" case further down sends a
// usable name with "no" and expects nothing to happen.
QByteArray listing(const std::string& fileName) {
    return QByteArray::fromStdString(Json{{"ok", "ok"}, {"files", Json::array({fileName})}}.dump());
}

// Colours travel as ARGB numbers: 0xFF00FF00 is alpha 255, red 0, green 255, blue 0. The version
// text inside the copy uses colons, while the file names in listings use dashes.
QByteArray serverCopy(std::string_view version = "2024-01-01 10:00:00.000") {
    return QByteArray::fromStdString(Json{
        {"itemViews", {{"7", 3}}},
        {"regionColors", {{"2", 0xFF00FF00}}},
        {"version", version}}.dump());
}

// The settings' keeper over the session of `world`.
DisplaySettingsSync syncOf(RecordWorld& world) {
    return DisplaySettingsSync({world.session.store, world.session.server, world.session.clock});
}

// Stamps in file names are read as local time, so the expected values are built in local time too
// and the comparisons hold in whatever zone the tests run.
QDateTime at(int hour, int minute) {
    return QDateTime(QDate(2024, 1, 1), QTime(hour, minute), Qt::LocalTime);
}

// `sync`, `server` and `setting` are initialised from `world`, so `world` has to stay the first
// member.
class DisplaySettingsSyncTest : public ::testing::Test {
protected:
    RecordWorld world;
    DisplaySettingsSync sync = syncOf(world);
    FakeServerGateway& server = world.session.server;
    BuildingSetting& setting = world.building().setting;
    int redraws = 0;

    void SetUp() override {
        QObject::connect(&setting, &BuildingSetting::changed, [this] { ++redraws; });
    }

    std::string stored() { return world.session.store.readString(kSettingsKey); }
    // Answers the folder listing of the server's settings with a file stamped `name`.
    void answerListing(const std::string& name) {
        // A failed ASSERT leaves just this helper, not the test that called it, so the test's
        // later checks still run.
        ASSERT_FALSE(server.waiting.empty());
        ASSERT_EQ(server.waiting.front().endpoint, Urls::getApiFileInDirectory);
        server.reply(listing(name));
    }
    // Saves one change on this device and lets the server stamp its copy `name`.
    void saveUploadedAs(const std::string& name) {
        // The successful upload reply makes the keeper ask for a listing, and the name given there
        // becomes the setting's `serverVersion`.
        setting.addItemView(5, ItemViews::tv);
        sync.save(world.building());
        ASSERT_EQ(server.waiting.size(), 1u);
        server.replyUpload(true);
        answerListing(name);
    }
};

// Nothing is stored, so the load has nothing to announce, and the single redraw counted below
// comes from the download. Two seconds are enough for the delayed check to come due.
TEST_F(DisplaySettingsSyncTest, AServerCopyReachesADeviceThatNeverSavedAndIsStampedWithItsClock) {
    sync.load(world.building());
    world.session.clock.advance(2000);
    answerListing("2024-01-01 10-00-00.data");
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(server.waiting.front().endpoint, Urls::downloadApiFile);
    EXPECT_EQ(server.waiting.front().query,
              (ServerGateway::Query{{"building_id", "10"}, {"folder_name", "Settings"}}));
    server.reply(serverCopy());

    EXPECT_EQ(setting.itemViews, (std::map<std::string, std::int64_t>{{"7", 3}}));
    EXPECT_EQ(setting.regionColor(2), Color::opaque(0, 255, 0));
    EXPECT_EQ(redraws, 1);
    // The downloaded copy takes the fake clock's present time as its version, not the time written
    // in the copy.
    EXPECT_EQ(setting.version, QDateTime::fromMSecsSinceEpoch(world.session.clock.nowMs()));
    EXPECT_EQ(parseJson(stored()), setting.toJson());
    EXPECT_TRUE(server.waiting.empty()); // a downloaded copy is not uploaded again
}

// This device's clock runs years ahead of the server's: only the server's own times decide.
TEST_F(DisplaySettingsSyncTest, TheNewerCopyIsDecidedByTheServersClock) {
    // The remembered stamp is 10:00, so an equal 10:00 and an older 09:59 are left alone, while
    // 10:05 is fetched.
    const struct {
        const char* serverFile;
        bool downloads;
    } cases[] = {
        {"2024-01-01 10-00-00.data", false}, // our own upload
        {"2024-01-01 09-59-00.data", false}, // older than ours
        {"2024-01-01 10-05-00.data", true},  // another device saved after us
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverFile);
        RecordWorld fresh;
        // The product is 172,800,000,000 ms, which is 2000 days. It does not fit 32 bits, so the
        // first factor is made 64 bits wide.
        fresh.session.clock.advance(std::int64_t{200} * 24 * 3600 * 1000 * 10); // years ahead
        DisplaySettingsSync freshSync = syncOf(fresh);
        BuildingSetting& ours = fresh.building().setting;
        FakeServerGateway& gateway = fresh.session.server;
        ours.addItemView(5, ItemViews::tv);
        freshSync.save(fresh.building());
        gateway.replyUpload(true);
        // This listing answers the question asked after the upload. It sets `serverVersion` to
        // 10:00 and must leave the queue empty, or the check at the end of the loop would mistake
        // a leftover request for a download.
        gateway.reply(listing("2024-01-01 10-00-00.data"));
        EXPECT_EQ(ours.serverVersion, at(10, 0));

        freshSync.checkVersion(fresh.building());
        gateway.reply(listing(c.serverFile));
        EXPECT_EQ(!gateway.waiting.empty(), c.downloads);
    }
}

TEST_F(DisplaySettingsSyncTest, TheServersStampOfOurCopyIsKeptAcrossRuns) {
    saveUploadedAs("2024-01-01 10-00-00.data");
    RecordWorld restarted; // same store text, new building object
    restarted.session.store.writeString(kSettingsKey, stored());
    // The stamp is stored apart from the settings text, so both entries have to be carried over to
    // the restarted world.
    restarted.session.store.writeString(std::string(kSettingsKey) + "_server",
                                        world.session.store.readString("Settings_10_server"));
    BuildingSetting& again = restarted.building().setting;
    DisplaySettingsSync restartedSync = syncOf(restarted);
    restartedSync.load(restarted.building());
    restarted.session.clock.advance(2000);
    EXPECT_EQ(again.itemViews, setting.itemViews);
    EXPECT_EQ(again.serverVersion, at(10, 0));
    restarted.session.server.reply(listing("2024-01-01 10-00-00.data"));
    // The listing's 10:00 equals the restored stamp, so the copy counts as our own and is not
    // fetched.
    EXPECT_TRUE(restarted.session.server.waiting.empty());
}

TEST_F(DisplaySettingsSyncTest, EveryChangeIsStoredAndUploadedAsOneFileKept) {
    setting.removeItemView(99); // no icon to remove: saved all the same
    sync.save(world.building());
    ASSERT_EQ(server.waiting.size(), 1u);
    const auto& upload = server.waiting.front();
    EXPECT_EQ(upload.endpoint, Urls::saveToApiStorage);
    EXPECT_EQ(upload.query, (ServerGateway::Query{{"building_id", "10"},
                                                  {"folder_name", "Settings"},
                                                  {"history_file_count", "1"}}));
    EXPECT_EQ(upload.fileField, "file");
    EXPECT_EQ(upload.bytes.toStdString(), stored());
    const Json json = parseJson(stored());
    // The version is the stamp that saving put into the setting, written as local time. Comparing
    // the dumps checks the exact stored text.
    EXPECT_EQ(json.dump(), Json({{"itemViews", Json::object()},
                                 {"regionColors", Json::object()},
                                 {"version", localDateTimeText(*setting.version)}})
                               .dump());

    server.replyUpload(false); // a failed upload keeps the local copy and asks nothing more
    EXPECT_TRUE(server.waiting.empty());
    // The stamp comes from the listing after a successful upload, so it stays unset here.
    EXPECT_FALSE(setting.serverVersion);
}

TEST_F(DisplaySettingsSyncTest, RegionColoursKeepTheirAlpha) {
    Region& hall = *world.building().regions.front();
    EXPECT_EQ(hall.color(world.building()), std::nullopt);
    setting.addRegionColor(hall.id, Color::opaque(0, 255, 0));
    EXPECT_EQ(hall.color(world.building()), Color::fromArgb(0xFF00FF00));

    // The channels are given as alpha, red, green, blue. Alpha 128 is 0x80, which gives the stored
    // number 0x80FF0000.
    const Color halfRed{128, 255, 0, 0};
    setting.addRegionColor(3, halfRed);
    EXPECT_EQ(setting.regionColors.at("3"), 0x80FF0000);
    EXPECT_EQ(setting.regionColor(3), halfRed);
    EXPECT_EQ(setting.regionColor(4), std::nullopt);
    setting.removeRegionColor(3);
    EXPECT_EQ(setting.regionColor(3), std::nullopt);
}

// The first four answers must end the exchange at the listing; the last two get as far as a
// download that is then rejected. In both groups no change is announced and no settings are
// stored.
TEST_F(DisplaySettingsSyncTest, ServerAnswersThatDoNotReadChangeNothing) {
    const struct {
        const char* what;
        QByteArray listingAnswer;
        QByteArray download; // empty: no download is asked for
    } cases[] = {
        {"not ok", R"({"ok":"no","files":["2024-01-01 10-00-00.data"]})", {}},
        {"no files", R"({"ok":"ok","files":[]})", {}},
        {"a name that is no time", listing("settings.data"), {}},
        {"not JSON", "<html>", {}},
        {"download not an object", listing("2024-01-01 10-00-00.data"), "[1]"},
        {"download without a version", listing("2024-01-01 10-00-00.data"),
         R"({"itemViews":{},"regionColors":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordWorld fresh;
        DisplaySettingsSync freshSync = syncOf(fresh);
        BuildingSetting& s = fresh.building().setting;
        int changed = 0;
        QObject::connect(&s, &BuildingSetting::changed, [&] { ++changed; });
        freshSync.checkVersion(fresh.building());
        fresh.session.server.reply(c.listingAnswer);
        // Answered just for the cases that expect a download. If another case asked for one, it
        // would still be waiting and fail the next check.
        if (!c.download.isEmpty()) fresh.session.server.reply(c.download);
        EXPECT_TRUE(fresh.session.server.waiting.empty());
        EXPECT_EQ(changed, 0);
        EXPECT_FALSE(fresh.session.store.containsKey(kSettingsKey));
    }
}

// Reading fills the setting step by step. "soon" is no time, so reading fails after the item views
// are in: they stay, but the changed signal is not sent.
TEST_F(DisplaySettingsSyncTest, AStoredCopyWithABadVersionIsNotAnnounced) {
    world.session.store.writeString(kSettingsKey,
                                    R"({"itemViews":{"4":1},"regionColors":{},"version":"soon"})");
    sync.load(world.building());
    world.session.clock.advance(1000);
    EXPECT_EQ(setting.itemViews.at("4"), 1); // taken before the version failed
    EXPECT_EQ(redraws, 0);
}

TEST_F(DisplaySettingsSyncTest, TimersOfABuildingThatIsGoneDoNothing) {
    RecordWorld fresh;
    DisplaySettingsSync freshSync = syncOf(fresh);
    freshSync.load(fresh.building());
    // The load has already set its timer when the building goes. A separate world is used because
    // the fixture's `setting` refers into its own building.
    fresh.user().buildings.clear();
    fresh.session.clock.advance(5000);
    EXPECT_TRUE(fresh.session.server.waiting.empty());
}

} // namespace
} // namespace halvoro
