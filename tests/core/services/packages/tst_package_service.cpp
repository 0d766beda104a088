// Packages: which catalogue version a uid is, which boards may lead a package or join one, how
// the package draft follows the server's details and saves, the default database byte for byte,
// who may ask at all, and the temporary board of a sending.
#include "core/link/FtpTransfers.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/catalogue/Version.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/ServiceManager.h"
#include "core/services/packages/PackageService.h"
#include "core/support/JsonCodec.h"
#include "testkit/PackageFixtures.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// One signed-in session for a test. Members initialise in the order declared: `user` signs in
// through `app`, then `service` is fetched from it, so `app` has to stay first. Requests collect
// in server().waiting until the test answers them with reply().
struct PackageWorld {
    test::TestApp app;
    std::shared_ptr<User> user;
    PackageService& service = app.app.packages();

    // The role goes into the account signed in and decides whether the service asks the server at
    // all; the default is one that is served.
    explicit PackageWorld(const char* role = "employee_devices")
        : user(app.signIn(test::packageStaffAccount(role))) {}
    FakeServerGateway& server() { return app.server; }
};

// at() throws on an entry without a uid, so a malformed entry fails the test instead of being
// passed over.
std::vector<std::string> packageUids(const std::vector<Json>& entries) {
    std::vector<std::string> uids;
    for (const Json& entry : entries)
        uids.push_back(entry.at("uid").get<std::string>());
    return uids;
}

} // namespace

// The type name may stand anywhere in the uid, and the catalogue is searched in order. The empty
// name of version 3 has to be passed over: it is part of any string, so HV-PKG-0300 would
// otherwise stop there and never reach PKG, version 4.
TEST(PackageService, AUidIsTheFirstCatalogueVersionWhoseTypeNameItHolds) {
    Versions versions;
    for (const auto& [id, type] : std::vector<std::pair<int, std::string>>{
             {1, "HV-SUB"}, {2, "HV-SUB-X"}, {3, ""}, {4, "PKG"}}) {
        auto version = std::make_shared<Version>();
        version->id = id;
        version->typeName = type;
        versions.push_back(version);
    }
    struct Case {
        const char* uid;
        std::int64_t version; // 0: none
    };
    const Case cases[] = {
        {"HV-SUB-0501", 1}, // the first in catalogue order, though the second matches too
        {"XX-HV-SUB", 1},   // anywhere in the uid
        {"HV-PKG-0300", 4},
        {"hv-sub-0501", 0}, // case counts
        {"HV-MAIN-1", 0},   // an empty type name matches nothing
        {"", 0},
    };
    for (const Case& c : cases) {
        const Version* found = versionOfUid(versions, c.uid);
        // The ids above start at 1, so 0 can stand for a null result.
        EXPECT_EQ(found ? found->id : 0, c.version) << c.uid;
    }
}

// Both questions start from the version that the uid belongs to. HV-SUB-0501 has one, 42, but it
// may not lead; ZZ-0001 has none.
TEST(PackageService, WhoMayLeadOrJoinAPackage) {
    PackageWorld s;
    const Versions& versions = s.user->versions;
    EXPECT_TRUE(PackageDraft::mayLead(versions, "HV-PKG-0300"));
    EXPECT_FALSE(PackageDraft::mayLead(versions, "HV-SUB-0501")) << "takes no sub-boards";
    EXPECT_FALSE(PackageDraft::mayLead(versions, "ZZ-0001")) << "no version";

    PackageDraft any;
    EXPECT_TRUE(any.mayJoin(versions, "HV-KEY-1")) << "no allowed list: any";
    EXPECT_TRUE(any.mayJoin(versions, "ZZ-0001")) << "no allowed list: even without version";
    PackageDraft only;
    // Once there is a list, the id of the uid's version has to be in it, so ZZ-0001, which could
    // join above, is refused here.
    only.allowedSubVersions = {Json{{"id", 42}}};
    EXPECT_TRUE(only.mayJoin(versions, "HV-SUB-0501"));
    EXPECT_FALSE(only.mayJoin(versions, "HV-KEY-1"));
    EXPECT_FALSE(only.mayJoin(versions, "ZZ-0001"));
}

// One draft goes through all the steps, and each block starts from the state the last one left, so
// their order matters. The reserved list grows from one entry to four by adding, falls to two by
// removing and is empty once the main board is forgotten.
TEST(PackageService, TheDraftFollowsTheServersDetailsAddsRemovesAndSaves) {
    PackageWorld s;
    const Versions& versions = s.user->versions;
    PackageDraft draft;
    // A reserved board of no known version ends the reading there.
    draft.applyDetails(
        Json{{"device", test::packageBoard(300, "HV-PKG-0300", 40, 7)},
             {"subVersions", Json::array({Json{{"id", 42}}})},
             {"reservedDevices", Json::array({test::packageBoard(501, "HV-SUB-0501", 42, 8),
                                              test::packageBoard(900, "ZZ-0900", 99, 9),
                                              test::packageBoard(502, "HV-SUB-0502", 42, 8)})}},
        versions);
    ASSERT_TRUE(draft.mainBoardFound());
    // HV-SUB-0502 has a known version but stands behind ZZ-0900, so it is not read. A reservation
    // read in part does not count as ready.
    EXPECT_EQ(packageUids(draft.reserved), std::vector<std::string>{"HV-SUB-0501"});
    EXPECT_FALSE(draft.reservationReady);
    EXPECT_EQ(draft.reserved[0].at("version").at("id"), 42);
    EXPECT_EQ(draft.reserved[0].at("id"), 501) << "the server's keys kept";

    // New details replace the reserved list instead of adding to it: one entry afterwards, not
    // two.
    draft.applyDetails(
        Json{{"device", test::packageBoard(300, "HV-PKG-0300", 40, 7)},
             {"reservedDevices", Json::array({test::packageBoard(501, "HV-SUB-0501", 42, 8)})}},
        versions);
    EXPECT_TRUE(draft.maySend()) << "as the server holds it: sent at once";

    // The last details named no subVersions, yet the 42 allowed by the first ones still keeps
    // HV-KEY-1 out. A refused board changes neither the list nor the leave to send.
    EXPECT_EQ(draft.addSubBoard("HV-KEY-1", versions), PackageOutcome::cannotJoin);
    EXPECT_EQ(draft.reserved.size(), 1u);
    EXPECT_TRUE(draft.maySend());
    EXPECT_EQ(draft.addSubBoard("HV-SUB-0502", versions), PackageOutcome::done);
    // Duplicates are not filtered: the second call adds an entry of its own, so the list is now
    // 0501, 0502, 0502, 0777.
    EXPECT_EQ(draft.addSubBoard("HV-SUB-0502", versions), PackageOutcome::done) << "twice";
    EXPECT_EQ(draft.addSubBoard("HV-SUB-0777", versions), PackageOutcome::done);
    EXPECT_TRUE(draft.unsavedChanges);
    EXPECT_FALSE(draft.maySend()) << "an added board waits for a save";
    // A board added here has just its uid and version; keys such as "id" come with the server's
    // answer to a save.
    EXPECT_EQ(draft.reserved[1],
              (Json{{"uid", "HV-SUB-0502"}, {"version", s.user->versions[1]->toJson()}}));

    // The server kept two of the four: the known ones turn "saved" with the server's keys.
    const auto kept = draft.applySaved(
        Json{{"reservedDevices", Json::array({test::packageBoard(501, "HV-SUB-0501", 42, 8),
                                              test::packageBoard(502, "HV-SUB-0502", 42, 8)})}});
    // The result counts the boards in the answer, 2, whereas three entries are marked below
    // because HV-SUB-0502 is listed twice.
    ASSERT_EQ(kept, std::optional<std::size_t>(2));
    EXPECT_FALSE(draft.unsavedChanges);
    // HV-SUB-0777 was not kept, and sending is allowed all the same: an added board blocks it
    // until a save is answered, not until that board is confirmed.
    EXPECT_TRUE(draft.maySend());
    std::vector<bool> saved;
    // An entry without the "saved" key counts as not saved.
    for (const Json& entry : draft.reserved)
        saved.push_back(entry.value("saved", false));
    EXPECT_EQ(saved, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(draft.reserved[2].at("id"), 502) << "the second entry of a uid takes the keys too";

    // Removing keeps sending allowed but shows Save again.
    draft.removeSubBoard("HV-SUB-0502");
    // Both entries of the uid go in one call.
    EXPECT_EQ(packageUids(draft.reserved),
              (std::vector<std::string>{"HV-SUB-0501", "HV-SUB-0777"}));
    EXPECT_TRUE(draft.unsavedChanges);
    EXPECT_TRUE(draft.maySend());

    // An answer without the list changes nothing.
    EXPECT_FALSE(draft.applySaved(Json{{"msg", "error"}}));
    // Still set by the removal, since no save has been confirmed after it.
    EXPECT_TRUE(draft.unsavedChanges);

    // The allowed versions go too, or the limits of this main board would be applied to the next
    // one.
    draft.forgetMainBoard();
    EXPECT_FALSE(draft.mainBoardFound());
    EXPECT_TRUE(draft.reserved.empty());
    EXPECT_TRUE(draft.allowedSubVersions.empty());
}

TEST(PackageService, TheDefaultDatabaseByteForByte) {
    PackageWorld s;
    // The arguments are id, uid, version, variant and key. The reserved boards are given no key
    // and so get an empty "pk" in the text.
    Json main = test::packageBoard(300, "HV-PKG-0300", 40, 7, "pkg-board-0300k");
    std::vector<Json> reserved{test::packageBoard(501, "HV-SUB-0501", 42, 8),
                               test::packageBoard(502, "HV-SUB-0502", 42, 8)};
    // The main board's variant comes first, then those of the reserved boards.
    EXPECT_EQ(packageVariantIds(main, reserved), (std::vector<std::int64_t>{7, 8}))
        << "two boards of one variant: one id";
    // This has to run before the address checks, because it writes the addresses into `main` and
    // `reserved`: 4353 for the main board, then one more for each reserved board in list order.
    const std::string text = packageDatabase(main, reserved, test::packageDefaultItems(), *s.user);
    EXPECT_EQ(main.at("address"), 4353);
    EXPECT_EQ(reserved[0].at("address"), 4354);
    EXPECT_EQ(reserved[1].at("address"), 4355);
    // Items run 1, 2, 3 ... across the package, "on" 1, 2, 3 ... within a board and kind; kinds
    // counted 0 or null give none; every item in region 1.
    const auto item = [](int id, int dt, int on, int board) {
        // "on" starts again with each board while "id" runs on: the first item of board 502 has id
        // 6 and "on" 1. In these fixtures "ot" is 100 + "dt".
        return "{\"id\":" + std::to_string(id) + ",\"r\":1,\"dt\":" + std::to_string(dt) +
               ",\"ot\":" + std::to_string(100 + dt) +
               ",\"add\":null,\"on\":" + std::to_string(on) + ",\"dId\":" + std::to_string(board) +
               "}";
    };
    // Compared as text, so that the order of keys, the nulls and the absence of spaces count as
    // well. The main board gets two items of kind 1 and each sub-board three of kind 2: 2 + 3 + 3
    // = 8.
    const std::string expected =
        "{\"id\":1,\"dv\":1,\"bv\":1,\"uid\":\"HV-PKG-0300\",\"defaultDB\":true,\"regions\":null,"
        "\"items\":[" +
        item(1, 1, 1, 300) + "," + item(2, 1, 2, 300) + "," + item(3, 2, 1, 501) + "," +
        item(4, 2, 2, 501) + "," + item(5, 2, 3, 501) + "," + item(6, 2, 1, 502) + "," +
        item(7, 2, 2, 502) + "," + item(8, 2, 3, 502) +
        "],\"sharedItems\":null,"
        "\"users\":{\"emp_list\":null,\"numbers\":[{\"id\":7,\"number\":\"09120000007\"}],"
        "\"uv\":0,\"admin\":1,\"emp\":1,\"building_id\":1},"
        "\"devices\":["
        "{\"id\":300,\"uid\":\"HV-PKG-0300\",\"pk\":\"pkg-board-0300k\",\"dv\":0,\"add\":4353,"
        "\"v\":40},"
        "{\"id\":501,\"uid\":\"HV-SUB-0501\",\"pk\":\"\",\"dv\":0,\"add\":4354,\"v\":42},"
        "{\"id\":502,\"uid\":\"HV-SUB-0502\",\"pk\":\"\",\"dv\":0,\"add\":4355,\"v\":42}]}";
    EXPECT_EQ(text, expected);
}

TEST(PackageService, APackageWithoutADatabaseIsRefused) {
    PackageWorld s;
    struct Case {
        const char* name;
        Json main;
        Json defaultItems;
    };
    Json withoutVariant = test::packageBoard(300, "HV-PKG-0300", 40, 7);
    withoutVariant.erase("version_default_id");
    // Each row has one fault. Kind 99 is given the count 1 because a kind counted 0 would yield no
    // item, and the board without id gets no default items, so that nothing but the id can be the
    // cause.
    const Case cases[] = {
        {"a board without variant", withoutVariant, test::packageDefaultItems()},
        {"a kind the catalogue lacks", test::packageBoard(300, "HV-PKG-0300", 40, 7),
         Json::array(
             {Json{{"version_default_id", 7}, {"item_type_id", 99}, {"default_add_count", 1}}})},
        {"a board without id", Json{{"uid", "HV-PKG-0300"}, {"version_default_id", 7}},
         Json::array()},
    };
    for (const Case& c : cases) {
        // Fresh copies, since packageDatabase takes the main board and the reserved list by
        // reference and fills them in, while the cases are const.
        Json main = c.main;
        std::vector<Json> reserved;
        std::vector<Json> items(c.defaultItems.begin(), c.defaultItems.end());
        EXPECT_THROW(packageDatabase(main, reserved, items, *s.user), PackageDatabaseError)
            << c.name;
    }
}

// Lookup, save and upload are tried with each role. A refusal comes back within the call itself,
// so the outcomes can be checked without any reply from the server.
TEST(PackageService, OnlyDeviceStaffAreServed) {
    struct Case {
        const char* role;
        bool served;
    };
    const Case cases[] = {{"employee_devices", true}, {"admin", true}, {"employee", false},
                          {"agent", false},           {"user", false}, {"guest", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        PackageWorld s(c.role);
        std::vector<PackageOutcome> outcomes;
        const auto keep = [&](PackageOutcome outcome, std::optional<Json>) {
            outcomes.push_back(outcome);
        };
        s.service.lookUp("HV-PKG-0300", keep);
        PackageDraft draft;
        // Filled by hand, because the lookup above is left unanswered and brings no main board.
        draft.mainBoard = test::packageBoard(300, "HV-PKG-0300", 40, 7);
        draft.reserved = {Json{{"uid", "HV-SUB-0501"}}};
        s.service.save(draft, keep);
        // A refused upload is returned as an object too, which carries the failure; it is not
        // null.
        auto upload = s.service.upload(*draft.mainBoard, {});
        // One request each for lookup, save and upload, or none at all.
        EXPECT_EQ(s.server().waiting.size(), c.served ? 3u : 0u);
        if (!c.served) {
            EXPECT_EQ(outcomes, (std::vector<PackageOutcome>{PackageOutcome::notAllowed,
                                                             PackageOutcome::notAllowed}));
            EXPECT_EQ(upload->failure(), PackageUpload::Failure::notAllowed);
            EXPECT_EQ(upload->prepared(), PackageUpload::Stage::failed);
        } else {
            // The requests wait in the order of the calls: lookup, save, upload. The save sends
            // bare uids, and the upload asks by variant id, here the main board's 7 alone as no
            // sub-board was passed.
            ASSERT_EQ(s.server().waiting[0].endpoint, Urls::deviceReservationDetails);
            EXPECT_EQ(s.server().waiting[0].query, (ServerGateway::Query{{"uid", "HV-PKG-0300"}}));
            EXPECT_EQ(s.server().waiting[1].body,
                      R"({"uid":"HV-PKG-0300","reservedDevices":["HV-SUB-0501"]})");
            EXPECT_EQ(s.server().waiting[2].body, R"({"versionDefaultIds":[7]})");
        }
    }
}

TEST(PackageService, ALookupOfABoardThatTakesNoSubBoardsAsksNothing) {
    PackageWorld s;
    std::optional<PackageOutcome> outcome;
    // The uid's version already rules it out, so the callback runs before lookUp returns and no
    // request is made.
    s.service.lookUp("HV-SUB-0501",
                     [&](PackageOutcome said, std::optional<Json>) { outcome = said; });
    EXPECT_EQ(outcome, PackageOutcome::cannotLead);
    EXPECT_TRUE(s.server().waiting.empty());
    s.service.lookUp("HV-PKG-0300",
                     [&](PackageOutcome said, std::optional<Json>) { outcome = said; });
    // An empty reply stands for a failed request; it replaces the cannotLead left from the first
    // lookup.
    s.server().reply(std::nullopt);
    EXPECT_EQ(outcome, PackageOutcome::noAnswer) << "a failed request";
}

TEST(PackageService, TheTemporaryBoardCarriesTheDatabaseUntilWrittenOrClosed) {
    struct Case {
        const char* name;
        std::optional<QByteArray> answer;
        PackageUpload::Stage prepared;
        PackageUpload::Failure failure;
    };
    // A body that cannot be read as JSON ends the same way as no body at all.
    const Case cases[] = {
        {"fetched",
         QByteArray::fromStdString(
             Json{{"versionDefaultItemType", test::packageDefaultItems()}}.dump()),
         PackageUpload::Stage::done, PackageUpload::Failure::none},
        {"no answer", std::nullopt, PackageUpload::Stage::failed, PackageUpload::Failure::noAnswer},
        {"not JSON", QByteArray("<html>"), PackageUpload::Stage::failed,
         PackageUpload::Failure::noAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageWorld s;
        auto upload = s.service.upload(test::packageBoard(300, "HV-PKG-0300", 40, 7),
                                       {test::packageBoard(501, "HV-SUB-0501", 42, 8)});
        // The later stages stay at none until the preparation is done, and turn to working
        // together with its end.
        EXPECT_EQ(upload->prepared(), PackageUpload::Stage::working);
        EXPECT_EQ(upload->connected(), PackageUpload::Stage::none);
        EXPECT_EQ(upload->sent(), PackageUpload::Stage::none);
        s.server().reply(c.answer);
        EXPECT_EQ(upload->prepared(), c.prepared);
        EXPECT_EQ(upload->failure(), c.failure);
        if (c.failure != PackageUpload::Failure::none) {
            // A failed preparation leaves no temporary board behind, and the checks after this
            // branch need one.
            EXPECT_TRUE(s.user->extraDevices.empty());
            continue;
        }
        ASSERT_EQ(s.user->extraDevices.size(), 1u);
        KnxDevice& board = *s.user->extraDevices[0];
        // The user's list and the upload refer to the same object, not to two copies.
        EXPECT_EQ(&board, upload->board());
        EXPECT_EQ(board.uid, "HV-PKG-0300");
        EXPECT_EQ(board.address, 4353);
        EXPECT_EQ(board.defaultDatabase, upload->database());
        EXPECT_TRUE(board.leadsItsBuilding());
        EXPECT_EQ(upload->connected(), PackageUpload::Stage::working);
        EXPECT_EQ(upload->sent(), PackageUpload::Stage::working);
        // It is asked to log in straight away, to whichever address finds it.
        EXPECT_EQ(s.app.sent.of(CommandTypes::COMM_SYS_LOGIN).size(), 1u);
        // Closing midway, with the sending still at work, takes the board from the user as well;
        // `board` is not read after this.
        upload->close();
        EXPECT_TRUE(s.user->extraDevices.empty());
    }
}

// Follows the sending to its end without close(): the version check starts the write, the transfer
// is completed by hand, and the temporary board goes by itself.
TEST(PackageService, AWrittenDatabaseTakesTheTemporaryBoardAway) {
    PackageWorld s;
    AuthenticationManagement& uploads = s.app.app.serviceManager().authenticationManagement;
    s.app.app.authFlows().forceDbUpdateDone();
    auto upload = s.service.upload(test::packageBoard(300, "HV-PKG-0300", 40, 7),
                                   {test::packageBoard(501, "HV-SUB-0501", 42, 8)});
    s.server().reply(QByteArray::fromStdString(
        Json{{"versionDefaultItemType", test::packageDefaultItems()}}.dump()));
    // Taken after the reply, because the temporary board does not exist before the default items
    // have arrived.
    KnxDevice& board = *upload->board();
    int changes = 0;
    // Connected after the preparation, so the count covers just the changes from the writing on.
    QObject::connect(upload.get(), &PackageUpload::changed, [&] { ++changes; });
    // The board's database is as new as the server's: a package's is written all the same.
    board.dv = 3;
    uploads.checkVersion(3, board);
    // The test moves its clock by hand here before it looks for the transfer.
    s.app.clock.advance(2000);
    FtpData* transfer = nullptr;
    for (const auto& each : s.app.app.fileTransfers().list())
        if (each->boardUid == board.uid) transfer = each.get();
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->path, "/0:/default_db.json");
    // A prefix is enough, so bytes after the text, such as a closing zero, do not fail the check.
    EXPECT_TRUE(transfer->data.startsWith(upload->database()));
    // Completing with 0 counts as success: it sets `sent` to done and removes the temporary board.
    s.app.app.fileTransfers().complete(*transfer, 0);
    EXPECT_EQ(upload->sent(), PackageUpload::Stage::done);
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(s.user->extraDevices.empty());
    // Once written it is not written again at the next login.
    const std::size_t before = s.app.app.fileTransfers().list().size();
    uploads.checkVersion(3, board);
    s.app.clock.advance(2000);
    EXPECT_EQ(s.app.app.fileTransfers().list().size(), before);
}

} // namespace halvoro
