/*
 * Plays out how a building's list of remotes is kept in step between memory, the local store and a
 * fake server. Loading reads the stored list and version and sets a delayed version check; the
 * server's number then decides whether the list is downloaded. Until a number has arrived, saving
 * and deleting are refused. An accepted change is made in memory and uploaded as a whole list, and
 * a successful upload leads to a message and another version check. The list is stored and
 * uploaded enciphered, but plain text is also accepted when reading.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace halvoro {
namespace {

constexpr char kListKey[] = "Remotes_10";
// The version is stored as plain decimal text beside the list; without this entry the list loads
// as version 0.
constexpr char kVersionKey[] = "Remotes_10_version";

// A remote of the building's IR remote item, in its written form.
Json remote(const std::string& id, const std::string& name = "TV") {
    // The record goes through `URRemote` and back, so it has exactly the form that the code under
    // test writes, and whole lists can be compared with ==.
    const Json record = {
        {"id", id},         {"itemId", test::itemIdOf(ItemTypes::universalIrRemote)},
        {"viewType", 1},    {"typeName", ""},
        {"brand", ""},      {"brandId", 0},
        {"frameId", 0},     {"frameName", ""},
        {"name", name},     {"regionId", 11},
        {"buildingId", 10}, {"freq", 38000},
        {"version", 0},     {"learn", false},
        {"loaded", false},  {"hasFooter", false}};
    return URRemote::fromJson(record).toJson();
}

// The list's keeper over the session of `world`.
RemoteListSync remoteSyncOf(test::RecordWorld& world) {
    return RemoteListSync({world.session.store, world.session.server, world.session.clock,
                           world.session.snackbar, world.session.auth});
}

// Keeps the order of the list, so comparing ids also checks the places of the remotes.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<URRemote>>& remotes) {
    std::vector<std::string> ids;
    for (const auto& r : remotes)
        ids.push_back(r->id);
    return ids;
}

// `sync` and `snackbars` are built from `world`, so `world` has to be declared before them.
class RemoteListSyncTest : public ::testing::Test {
protected:
    // Both parameters have defaults because TEST_F needs a default constructor. Derived fixtures
    // pass other items, or an `adjust` that edits the account's record.
    explicit RemoteListSyncTest(const Json& items = test::itemRecordsOfEveryKind(),
                                const std::function<void(Json&)>& adjust = {})
        : world(items, adjust) {
        QObject::connect(&remotes(), &BuildingRemotes::listChanged, [this] { ++changes; });
    }

    Building& building() { return world.building(); }
    BuildingRemotes& remotes() { return building().remotes; }
    FakeServerGateway& server() { return world.session.server; }
    StorageManager& store() { return world.session.store; }

    // Writes the list unenciphered, which loading accepts and then replaces with enciphered text.
    void storePlain(const Json& list, const std::string& version) {
        store().writeString(kListKey, list.dump());
        store().writeString(kVersionKey, version);
    }
    // The stored list, which must be enciphered.
    Json storedList() {
        const std::string text = store().readString(kListKey);
        // Plain JSON would parse, so a discarded result shows that the text is not stored as it
        // is.
        EXPECT_TRUE(parseJsonOrDiscarded(text).is_discarded()) << "stored in plain text";
        std::string plain = building().cipher().decryptBase64(text);
        // Cuts off whatever padding follows the list's closing bracket. With no bracket, `rfind`
        // gives npos, adding 1 wraps to 0 and the whole text is erased.
        plain.erase(plain.rfind(']') + 1);
        return parseJson(plain);
    }
    // Loads and lets the version check start.
    void loadAndAsk() {
        // Five seconds take the clock past the delay of the check. A request then waits, unless
        // the building has no reason to ask, as with a guest or a building without remote items.
        sync.load(building());
        world.session.clock.advance(5000);
    }
    // Answers the waiting request, which must be for `endpoint`.
    void answer(Urls endpoint, std::optional<QByteArray> body) {
        // A failed ASSERT leaves just this helper, so the calling test goes on. An empty `body`
        // stands for a request that got no answer.
        ASSERT_FALSE(server().waiting.empty());
        ASSERT_EQ(server().waiting.front().endpoint, endpoint);
        server().reply(std::move(body));
    }
    // A loaded list [A, B] of version 5 that the server's answer made changeable.
    void loadChangeable() {
        // The server's "5" equals the stored version, so nothing is downloaded and the queue ends
        // empty. Some tests call this again to go back to [A, B] after a change.
        storePlain(Json::array({remote("1111111", "A"), remote("2222222", "B")}), "5");
        loadAndAsk();
        answer(Urls::getRemotesVersion, "5");
        ASSERT_TRUE(remotes().versionValid());
        ASSERT_TRUE(server().waiting.empty());
    }
    // The list of the waiting upload.
    Json uploadedList() {
        EXPECT_FALSE(server().waiting.empty());
        // The request is read but not answered. It stays at the front of the queue until the test
        // calls `replyUpload`, and other answers have to wait for that.
        const auto& request = server().waiting.front();
        EXPECT_EQ(request.endpoint, Urls::uploadRemotes);
        EXPECT_EQ(request.fileField, "remotes");
        EXPECT_EQ(request.query, (ServerGateway::Query{{"building_id", "10"}}));
        QByteArray plain = Cipher::withoutPadding(building().cipher().decryptBytes(request.bytes));
        return parseJson(plain.toStdString());
    }

    test::RecordWorld world;
    RemoteListSync sync = remoteSyncOf(world);
    CapturedSnackbars snackbars{world.session.snackbar};
    int changes = 0;
};

// One load does both: it takes the list into memory and writes it back enciphered. The version
// stays 3, and the list is announced once.
TEST_F(RemoteListSyncTest, PlainStoredListIsReadAndStoredEnciphered) {
    const Json list = Json::array({remote("1111111")});
    storePlain(list, "3");

    sync.load(building());

    EXPECT_EQ(idsOf(remotes().remoteList()), std::vector<std::string>{"1111111"});
    EXPECT_EQ(remotes().version(), 3);
    EXPECT_EQ(storedList(), list);
    EXPECT_EQ(store().readString(kVersionKey), "3");
    EXPECT_EQ(changes, 1);
}

TEST_F(RemoteListSyncTest, DecipheredTextWithTrailingNulAndBackspaceReads) {
    // Two backspace characters follow the list, and the zero padding adds NULs up to the block
    // size. Both have to be dropped before the text can be parsed as JSON.
    const std::string text = "[" + remote("1111111").dump() + "]\b\b";
    store().writeString(kListKey, building().cipher().encryptStringWithZeroPadding(text));

    sync.load(building());

    EXPECT_EQ(idsOf(remotes().remoteList()), std::vector<std::string>{"1111111"});
    EXPECT_EQ(remotes().version(), 0) << "no stored version";
}

// The list counts as loaded although it is empty, and the version check still goes out, so the
// server's list can take the place of the broken text.
TEST_F(RemoteListSyncTest, StoredTextThatReadsAsNoListLoadsNothingAndStillChecks) {
    store().writeString(kListKey, "not a list");
    loadAndAsk();

    EXPECT_TRUE(remotes().loaded());
    EXPECT_TRUE(remotes().remoteList().empty());
    EXPECT_EQ(server().waiting.size(), 1u);
}

// The record that cannot be read is missing from `remoteList()` but keeps its place between A and
// B. Uploading just the readable ones would delete it from the server's list.
TEST_F(RemoteListSyncTest, UnreadableStoredRemotesAreKeptInTheirPlaces) {
    const Json unreadable = {{"name", "from a later client"}};
    storePlain(Json::array({remote("1111111", "A"), unreadable, remote("2222222", "B")}), "5");
    loadAndAsk();
    answer(Urls::getRemotesVersion, "5");

    EXPECT_EQ(idsOf(remotes().remoteList()), (std::vector<std::string>{"1111111", "2222222"}));
    EXPECT_EQ(remotes().unreadableCount(), 1u);
    sync.saveRemote(building(),
                    std::make_shared<URRemote>(URRemote::fromJson(remote("3333333", "C"))));
    EXPECT_EQ(uploadedList(), Json::array({remote("1111111", "A"), unreadable,
                                           remote("2222222", "B"), remote("3333333", "C")}));
}

TEST_F(RemoteListSyncTest, UnreadableDownloadedRemotesAreUploadedUnchanged) {
    loadAndAsk();
    // Nothing is stored, so the list has version 0, and 4 differs from it. The download that
    // follows is answered in plain JSON, which is accepted.
    answer(Urls::getRemotesVersion, "4");
    answer(Urls::downloadRemotes,
           QByteArray::fromStdString(
               Json::array({remote("1111111", "A"), 17, remote("2222222", "B")}).dump()));

    EXPECT_EQ(idsOf(remotes().remoteList()), (std::vector<std::string>{"1111111", "2222222"}));
    // Deletes both readable remotes. The 17 is not among them, so the upload is [17] rather than
    // an empty list.
    sync.deleteRemotes(building(), remotes().remoteList());
    EXPECT_EQ(uploadedList(), Json::array({17}));
}

// The list has version 5 when the answer comes. Other whole numbers start a download, lower ones
// too, so 3, 9 and -2 do; 0, 5 and 2.5 do not. A quoted number or an object makes the list
// unchangeable, while text that is no JSON, or no answer at all, leaves it as it was.
TEST_F(RemoteListSyncTest, VersionAnswerDecidesTheDownload) {
    const struct {
        std::optional<QByteArray> answer;
        bool valid;
        // The version asked for; "" for no download.
        const char* download;
    } cases[] = {
        {"0", true, ""},        {"5", true, ""},          {"3", true, "3"},     {"9", true, "9"},
        {"-2", true, "-2"},     {"2.5", true, ""},        {"\"9\"", false, ""}, {"{}", false, ""},
        {"not json", true, ""}, {std::nullopt, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer->toStdString() : "no answer");
        test::RecordWorld each;
        BuildingRemotes& list = each.building().remotes;
        RemoteListSync eachSync = remoteSyncOf(each);
        each.session.store.writeString(kVersionKey, "5");
        each.session.store.writeString(kListKey, Json::array({remote("1111111")}).dump());
        eachSync.load(each.building());
        // The check is asked for directly. The clock stands still in this test, so the delayed
        // check from the load adds no second request.
        eachSync.checkVersion(each.building());
        // This first answer makes the version valid, so that a false result after the second
        // answer shows it was withdrawn.
        each.session.server.reply("5");

        eachSync.checkVersion(each.building());
        ASSERT_EQ(each.session.server.waiting.front().query,
                  (ServerGateway::Query{{"building_id", "10"}}));
        each.session.server.reply(c.answer);

        EXPECT_EQ(list.versionValid(), c.valid);
        // Looks at the first character: an empty text begins with its terminating NUL, which means
        // no download is expected.
        if (*c.download) {
            ASSERT_EQ(each.session.server.waiting.size(), 1u);
            EXPECT_EQ(each.session.server.waiting.front().endpoint, Urls::downloadRemotes);
            EXPECT_EQ(each.session.server.waiting.front().query,
                      (ServerGateway::Query{{"building_id", "10"}, {"version", c.download}}));
        } else {
            EXPECT_TRUE(each.session.server.waiting.empty());
        }
    }
}

TEST_F(RemoteListSyncTest, NonIntegerVersionLeavesListVersionAndStoreAsTheyWere) {
    loadChangeable();
    const std::string storedBefore = store().readString(kListKey);
    // Holds the pointers, so the later comparison shows that the remotes are the same objects and
    // not equal copies.
    const auto listBefore = remotes().remoteList();

    sync.checkVersion(building());
    answer(Urls::getRemotesVersion, "7.0");

    EXPECT_TRUE(server().waiting.empty());
    EXPECT_EQ(remotes().remoteList(), listBefore);
    EXPECT_EQ(remotes().version(), 5);
    EXPECT_EQ(store().readString(kListKey), storedBefore);
    EXPECT_EQ(store().readString(kVersionKey), "5");
}

TEST_F(RemoteListSyncTest, DownloadedListReplacesTheListAndIsStored) {
    loadChangeable();
    const int changesBefore = changes;
    const Json list = Json::array({remote("3333333", "C")});

    sync.checkVersion(building());
    // 9 differs from the loaded 5. It becomes the list's version, in memory and in the store, once
    // the download has been read.
    answer(Urls::getRemotesVersion, "9");
    answer(Urls::downloadRemotes,
           building().cipher().encrypt(QByteArray::fromStdString(list.dump())));

    EXPECT_EQ(idsOf(remotes().remoteList()), std::vector<std::string>{"3333333"});
    EXPECT_EQ(remotes().version(), 9);
    EXPECT_EQ(store().readString(kVersionKey), "9");
    EXPECT_EQ(storedList(), list);
    EXPECT_EQ(changes, changesBefore + 1);
    EXPECT_TRUE(server().waiting.empty()) << "every id was there: nothing to upload";
}

// The version has to stay 5 along with the list. Were 9 taken, the next answer of "9" would match
// and the list would not be fetched again.
TEST_F(RemoteListSyncTest, UnreadableDownloadLeavesEverythingAsItWas) {
    loadChangeable();
    const std::string storedBefore = store().readString(kListKey);

    sync.checkVersion(building());
    answer(Urls::getRemotesVersion, "9");
    // Three bytes are neither JSON nor a whole cipher block of 16 bytes.
    answer(Urls::downloadRemotes, QByteArray("\x01\x02\x03", 3));

    EXPECT_EQ(idsOf(remotes().remoteList()), (std::vector<std::string>{"1111111", "2222222"}));
    EXPECT_EQ(remotes().version(), 5);
    EXPECT_EQ(store().readString(kListKey), storedBefore);
}

// The two characters are padded to one block of 16 bytes, which is 24 characters in Base64. The
// store holds that Base64 text, while the upload carries the raw bytes, so these are encoded
// before they are compared.
TEST_F(RemoteListSyncTest, EmptyListIsStoredAndUploadedAsOpenSslEnciphersIt) {
    // openssl enc -aes-128-ecb -K <"MTA=MTA=MTA=MTA=" in hexadecimal> of "[]", in Base64.
    const char* expected = "Q5aYhGy6oezlpnEElxqi2Q==";
    loadChangeable();

    sync.checkVersion(building());
    answer(Urls::getRemotesVersion, "6");
    answer(Urls::downloadRemotes, "[]");
    EXPECT_EQ(store().readString(kListKey), expected);

    // Deleting no remotes still uploads the list, which is a simple way to see the enciphered
    // empty list.
    sync.deleteRemotes(building(), {});
    EXPECT_EQ(server().waiting.front().bytes.toBase64().toStdString(), expected);
}

// The record comes with an empty id, building 3 and a key with id 0. Loading gives it an id of 7
// characters, building 10 and a key id of at least 1000000.
TEST_F(RemoteListSyncTest, RemotesWithoutIdsGetThemAndTheBuildingsId) {
    Json nameless = remote("", "A");
    nameless["buildingId"] = 3;
    nameless["rows"] = parseJson(
        R"([{"align":"center","layouts":[{"id":"1","type":"Mute","flex":2,"buttonText":"",)"
        R"("keys":[{"id":0,"layId":0,"tag":"Mute"}]}]}])");
    storePlain(Json::array({nameless}), "1");

    sync.load(building());

    const auto list = remotes().remoteList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->id.size(), 7u);
    EXPECT_EQ(list[0]->buildingId, 10);
    EXPECT_GE(list[0]->rows[0].layouts[0].keys[0].id, 1000000);
    EXPECT_TRUE(server().waiting.empty()) << "no upload before the server's version is known";
}

TEST_F(RemoteListSyncTest, SavingReplacesInPlaceOrAppends) {
    loadChangeable();
    auto renamed = std::make_shared<URRemote>(URRemote::fromJson(remote("1111111", "A2")));
    auto added = std::make_shared<URRemote>(URRemote::fromJson(remote("3333333", "C")));

    sync.saveRemote(building(), renamed);
    EXPECT_EQ(uploadedList(), Json::array({remote("1111111", "A2"), remote("2222222", "B")}));
    // A refused upload leads to no version check, so the next upload is at the front of the queue.
    // The new name stays in memory, and the second upload has it as well.
    server().replyUpload(false);
    sync.saveRemote(building(), added);
    EXPECT_EQ(uploadedList(), Json::array({remote("1111111", "A2"), remote("2222222", "B"),
                                           remote("3333333", "C")}));
    // Compares pointers: the list holds the very object that was saved.
    EXPECT_EQ(remotes().remoteList().at(0), renamed);
}

// The rows share one list: the first saves a remote, the second deletes all there are. Both give a
// message with an empty title and one change signal.
TEST_F(RemoteListSyncTest, SuccessfulUploadsTellTheUserAndCheckTheVersion) {
    const struct {
        bool save;
        const char* message;
    } cases[] = {{true, "ریموت با موفقیت ذخیره شد"}, {false, "تغییرات با موفقیت ذخیره شد"}};
    loadChangeable();
    for (const auto& c : cases) {
        snackbars.shown.clear();
        const int changesBefore = changes;
        if (c.save)
            sync.saveRemote(building(), std::make_shared<URRemote>(10, 1));
        else
            sync.deleteRemotes(building(), remotes().remoteList());

        server().replyUpload(true);

        EXPECT_EQ(snackbars.shown,
                  (std::vector<std::pair<std::string, std::string>>{{"", c.message}}));
        EXPECT_EQ(changes, changesBefore + 1);
        // A successful upload asks for the version again. Answering with the list's own 5 starts
        // no download and leaves the queue empty for the next round.
        answer(Urls::getRemotesVersion, "5");
    }
}

// The change stays in memory, so a later upload can still carry it, but the store keeps its old
// text, no change is announced and no version check follows.
TEST_F(RemoteListSyncTest, FailedUploadKeepsTheChangeInMemoryOnlyAndSaysItWasNotStored) {
    const struct {
        bool save;
        std::vector<std::string> ids;
        const char* message;
    } cases[] = {
        {true, {"1111111", "2222222", "3333333"}, "ریموت ذخیره نشد، لطفا دوباره تلاش کنید"},
        {false, {"2222222"}, "تغییرات ذخیره نشد، لطفا دوباره تلاش کنید"}};
    for (const auto& c : cases) {
        // Reloads [A, B] from the store, so the second row does not see the remote added by the
        // first.
        loadChangeable();
        snackbars.shown.clear();
        const std::string storedBefore = store().readString(kListKey);
        const int changesBefore = changes;

        if (c.save)
            sync.saveRemote(building(),
                            std::make_shared<URRemote>(URRemote::fromJson(remote("3333333", "C"))));
        else
            sync.deleteRemotes(building(), {remotes().remoteList().at(0)});
        server().replyUpload(false);

        EXPECT_EQ(idsOf(remotes().remoteList()), c.ids);
        EXPECT_EQ(snackbars.shown,
                  (std::vector<std::pair<std::string, std::string>>{{"", c.message}}));
        EXPECT_TRUE(server().waiting.empty());
        EXPECT_EQ(changes, changesBefore);
        EXPECT_EQ(store().readString(kListKey), storedBefore);
    }
}

TEST_F(RemoteListSyncTest, ASaverLearnsWhetherTheServerHasTheRemote) {
    // `uploaded` is the server's reply to the upload. It is empty where no upload may go out, and
    // then the saver must hear false at once.
    const struct {
        const char* name;
        bool changeable;
        std::optional<bool> uploaded;
        bool saved;
    } cases[] = {{"uploaded", true, true, true},
                 {"refused", true, false, false},
                 {"version unknown", false, std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier round may have made the version valid, so it is reset for the row that needs
        // it unknown.
        remotes().setVersionValid(false);
        if (c.changeable) loadChangeable();
        std::vector<bool> heard;
        sync.saveRemote(building(), std::make_shared<URRemote>(10, 1),
                        [&](bool saved) { heard.push_back(saved); });
        if (c.uploaded) {
            EXPECT_TRUE(heard.empty()) << "before the server answered";
            server().replyUpload(*c.uploaded);
            if (*c.uploaded) answer(Urls::getRemotesVersion, "5");
        }
        // Comparing with a list of one value also checks that the saver is told exactly once.
        EXPECT_EQ(heard, std::vector<bool>{c.saved});
        EXPECT_TRUE(server().waiting.empty());
    }
}

// The clock is not advanced after the load, so no version has been asked for. Both calls must
// leave the list and the queue untouched.
TEST_F(RemoteListSyncTest, NothingChangesBeforeTheServerAnsweredWithANumber) {
    storePlain(Json::array({remote("1111111")}), "5");
    sync.load(building());

    sync.saveRemote(building(), std::make_shared<URRemote>(10, 1));
    sync.deleteRemotes(building(), remotes().remoteList());

    EXPECT_EQ(idsOf(remotes().remoteList()), std::vector<std::string>{"1111111"});
    EXPECT_TRUE(server().waiting.empty());
}

TEST_F(RemoteListSyncTest, AnswerForADroppedBuildingIsIgnored) {
    loadAndAsk();
    ASSERT_EQ(server().waiting.size(), 1u);
    world.user().buildings.clear();

    // With the building still there, 9 would differ from version 0 and start a download.
    server().reply("9");

    EXPECT_TRUE(server().waiting.empty());
}

// Here the building goes before the delayed check comes due, whereas in the test above the request
// was already waiting.
TEST_F(RemoteListSyncTest, CheckDueForADroppedBuildingDoesNotRun) {
    sync.load(building());
    world.user().buildings.clear();

    world.session.clock.advance(5000);

    EXPECT_TRUE(server().waiting.empty());
}

class GuestRemotesTest : public RemoteListSyncTest {
protected:
    // The account's record is marked as a guest's before the world is built from it, so the mark
    // holds from the first load.
    GuestRemotesTest()
        : RemoteListSyncTest(test::itemRecordsOfEveryKind(),
                             [](Json& account) { account["guest"] = true; }) {}
};

// Tries three ways to the server: the delayed check, a direct check and a save. The save must not
// change the list in memory either.
TEST_F(GuestRemotesTest, GuestNeverContactsTheServer) {
    storePlain(Json::array({remote("1111111")}), "5");
    loadAndAsk();
    sync.checkVersion(building());
    sync.saveRemote(building(), std::make_shared<URRemote>(10, 1));

    EXPECT_TRUE(server().waiting.empty());
    EXPECT_EQ(idsOf(remotes().remoteList()), std::vector<std::string>{"1111111"});
}

class WithoutRemoteItemsTest : public RemoteListSyncTest {
protected:
    // An empty item list leaves the building without an IR remote item, and so without a reason to
    // ask for a version.
    WithoutRemoteItemsTest() : RemoteListSyncTest(Json::array()) {}
};

TEST_F(WithoutRemoteItemsTest, NoVersionCheckAfterLoading) {
    loadAndAsk();

    EXPECT_TRUE(server().waiting.empty());
}

} // namespace
} // namespace halvoro
