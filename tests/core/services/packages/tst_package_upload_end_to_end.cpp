// A package put together and sent as device staff do it: the main board looked up on the maker's
// server over HTTPS, a sub-board added and the reservation saved, then the default database
// prepared and written to the main board, a simulated board on loopback, as "/0:/default_db.json"
// byte for byte.
#include "BoardSimulator.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/services/packages/PackageService.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/PackageFixtures.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr char kPackageBoardKey[] = "pkg-board-0300k!";

// The maker's server with one staff account and one other, and its package records.
Json packageServerFixture(Json& fixture) {
    Json staff = fixture["accounts"][0];
    staff["mobile"] = "09120000007";
    staff.erase("code");
    staff["user"] = test::packageStaffAccount();
    staff["user"]["username"] = "09120000007";
    Json other = staff;
    other["mobile"] = "09120000008";
    other["user"]["username"] = "09120000008";
    other["user"]["id"] = 8;
    other["user"]["role"] = "user";
    fixture["accounts"] = Json::array({staff, other});
    fixture["packages"] = Json{
        {"devices", Json::array({test::packageBoard(300, "HV-PKG-0300", 40, 7, kPackageBoardKey),
                                 test::packageBoard(501, "HV-SUB-0501", 42, 8),
                                 test::packageBoard(502, "HV-SUB-0502", 42, 8)})},
        {"subVersions", Json{{"40", Json::array({Json{{"id", 42}}})}}},
        {"versionDefaultItemTypes", test::packageDefaultItems()},
        {"reservations", Json{{"HV-PKG-0300", Json::array({"HV-SUB-0501"})}}}};
    return fixture;
}

} // namespace

TEST(PackageUploadEndToEnd, ThePackagesDatabaseLandsOnItsMainBoardByteForByte) {
    QTemporaryDir dir;
    test::FakeApi api({.accountsFile = test::demoAccountsWith(
                           dir, [](Json& fixture) { packageServerFixture(fixture); })});

    boardsim::BoardSimConfig config;
    config.id = 300;
    config.uid = "HV-PKG-0300";
    config.keyText = kPackageBoardKey;
    config.infoLabel = test::kInfoLabel;
    config.streamPort = 0;
    boardsim::BoardSimulator board(config);
    ASSERT_TRUE(board.start()) << board.error().toStdString();

    test::TestApp::Options options = test::againstFakeApi(api);
    options.sendForReal = true;
    options.wallClock = true;
    options.boardPort = board.port();
    // A board not yet reached is sought where the simulated board listens.
    options.discovery = {QHostAddress(QHostAddress::LocalHost)};
    test::TestApp app(options);
    ASSERT_TRUE(test::signInThroughFakeApi(app, api, "09120000007"));
    app.app.communicationManager().initReceiver();
    PackageService& packages = app.app.packages();
    const Versions versions = packages.versions();

    // The lookup brings the main board, what it may take and what it holds.
    PackageDraft draft;
    std::optional<PackageOutcome> looked;
    packages.lookUp("HV-PKG-0300", [&](PackageOutcome outcome, std::optional<Json> reply) {
        if (reply) draft.applyDetails(*reply, versions);
        looked = outcome;
    });
    ASSERT_TRUE(test::waitUntil([&] { return looked.has_value(); }));
    ASSERT_EQ(*looked, PackageOutcome::done);
    ASSERT_TRUE(draft.mainBoardFound());
    ASSERT_EQ(draft.reserved.size(), 1u);
    EXPECT_TRUE(draft.maySend());

    // A board the maker does not know is not kept by the save: it stays unconfirmed.
    ASSERT_EQ(draft.addSubBoard("HV-SUB-0502", versions), PackageOutcome::done);
    ASSERT_EQ(draft.addSubBoard("HV-SUB-0999", versions), PackageOutcome::done);
    std::optional<std::size_t> kept;
    bool saved = false;
    packages.save(draft, [&](PackageOutcome outcome, std::optional<Json> reply) {
        if (outcome == PackageOutcome::done && reply) kept = draft.applySaved(*reply);
        saved = true;
    });
    ASSERT_TRUE(test::waitUntil([&] { return saved; }));
    EXPECT_EQ(kept, std::optional<std::size_t>(2)) << "of three listed";
    draft.removeSubBoard("HV-SUB-0999");
    ASSERT_TRUE(draft.maySend());

    auto upload = packages.upload(*draft.mainBoard, draft.reserved);
    ASSERT_TRUE(test::waitUntil([&] { return upload->sent() == PackageUpload::Stage::done; }))
        << "prepared " << int(upload->prepared()) << ", failure " << int(upload->failure());
    const auto written = board.fileStore().get(QStringLiteral("/0:/default_db.json"));
    ASSERT_TRUE(written);
    // The board keeps text files as C strings.
    QByteArray text = *written;
    if (text.endsWith('\0')) text.chop(1);
    EXPECT_EQ(text, upload->database());
    const Json database = parseJson(text.toStdString());
    std::vector<std::int64_t> addresses;
    for (const Json& each : database.at("devices"))
        addresses.push_back(each.at("add").get<std::int64_t>());
    EXPECT_EQ(addresses, (std::vector<std::int64_t>{4353, 4354, 4355}));
    EXPECT_EQ(database.at("items").size(), 8u);
    EXPECT_TRUE(app.auth().user->extraDevices.empty()) << "the temporary board is gone";
}

TEST(PackageUploadEndToEnd, TheServerAnswersOnlyDeviceStaff) {
    QTemporaryDir dir;
    test::FakeApi api({.accountsFile = test::demoAccountsWith(
                           dir, [](Json& fixture) { packageServerFixture(fixture); })});
    test::TestApp app(test::againstFakeApi(api));
    ASSERT_TRUE(test::signInThroughFakeApi(app, api, "09120000008"));
    // Asked past the client's own refusal, the server refuses too.
    std::optional<std::optional<QByteArray>> answer;
    app.app.server().call(Urls::deviceReservationDetails, {{"uid", "HV-PKG-0300"}}, true,
                          [&](std::optional<QByteArray> body) { answer = std::move(body); });
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value()) << "403";
    std::optional<PackageOutcome> outcome;
    app.app.packages().lookUp("HV-PKG-0300",
                              [&](PackageOutcome said, std::optional<Json>) { outcome = said; });
    EXPECT_EQ(outcome, PackageOutcome::notAllowed);
}

} // namespace halvoro
