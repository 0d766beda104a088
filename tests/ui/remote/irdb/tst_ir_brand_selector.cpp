/*
 * Checks the dialog that lists the brands of one device kind: loading them, handing on the tapped
 * one, and adding or renaming brands as an administrator. Requests wait in the fake server until
 * the test answers them, so the states before and after a reply can be looked at separately. A
 * change is followed by a second load of the list only when the server answered it, and that order
 * of requests is what the answers must follow.
 */
#include "IrDbWorld.h"
#include "ui/remote/irdb/IRRemoteBrandSelectorDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QLineEdit>

namespace halvoro {
namespace {

constexpr char kBrands[] = "/api/remotes/getBrands";
constexpr char kTwoBrands[] = R"([{"id": 40, "name": "Pardis", "device_id": 9},
                                  {"id": 43, "name": "Kavir", "device_id": 9}])";

struct SelectorWorld : test::IrDbWorld {
    using IrDbWorld::IrDbWorld;

    IRRemoteBrandSelectorDialog* open() {
        // Both vectors grow together, so entry i of `closedFirst` tells whether the dialog had
        // gone when brand i was handed on.
        selector = new IRRemoteBrandSelectorDialog(screens, 9, [this](const Json& brand) {
            selected.push_back(brand);
            closedFirst.push_back(!over.routeShowing());
        });
        over.open(selector);
        return selector;
    }
    // Texts come in the order of tiles(), which the tests compare with the order of the server's
    // list.
    std::vector<QString> tileTexts() const {
        std::vector<QString> texts;
        for (QPushButton* tile : selector->tiles())
            texts.push_back(tile->text());
        return texts;
    }

    IRRemoteBrandSelectorDialog* selector = nullptr;
    std::vector<Json> selected;
    std::vector<bool> closedFirst;
};

TEST(IrBrandSelector, LoadsTheKindsBrandsAndHandsOnTheOneTapped) {
    SelectorWorld world("user");
    world.open();
    EXPECT_TRUE(world.selector->loading());
    const auto request = world.answer(kBrands, SelectorWorld::ok("brands", kTwoBrands));
    // The kind 9 given to the constructor in open() goes out as text in the query.
    EXPECT_EQ(request.query, (ServerGateway::Query{{"device_id", "9"}}));
    EXPECT_FALSE(world.selector->loading());
    EXPECT_EQ(world.tileTexts(), (std::vector<QString>{"Pardis", "Kavir"}));
    EXPECT_EQ(world.selector->columns(), 3) << "in a window 1280 wide";
    EXPECT_EQ(world.selector->addButton(), nullptr) << "for the administrator role only";

    // The second tile stands for the second brand of the reply, so id 43 must arrive; a mix-up of
    // positions would give 40.
    QTest::mouseClick(world.selector->tiles()[1], Qt::LeftButton);
    ASSERT_TRUE(world.over.closed());
    ASSERT_EQ(world.selected.size(), 1u);
    EXPECT_EQ(world.selected[0]["id"], 43);
    EXPECT_EQ(world.closedFirst, std::vector<bool>{true});
}

TEST(IrBrandSelector, WithoutAnOkReplyTheProgressStays) {
    // A failed request and a reply whose "msg" is not "ok" are treated alike: loading never ends
    // and no tile is made.
    const std::optional<Json> replies[] = {std::nullopt, Json{{"msg", "error"}}};
    for (const auto& reply : replies) {
        SelectorWorld world;
        world.open();
        world.answer(kBrands, reply);
        EXPECT_TRUE(world.selector->loading());
        EXPECT_TRUE(world.selector->tiles().empty());
    }
}

TEST(IrBrandSelector, TheAdministratorAddsAndRenamesBrands) {
    const struct {
        const char* what;
        bool rename;
        // Empty for a new brand, which has no id yet; for a rename it is the id of the brand held
        // down.
        std::string urlParam;
        QString before;
    } cases[] = {
        {"a new brand", false, "", ""},
        {"a brand renamed by a long press", true, "40", "Pardis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectorWorld world("admin");
        world.open();
        world.answer(kBrands, SelectorWorld::ok("brands", kTwoBrands));
        ASSERT_NE(world.selector->addButton(), nullptr);
        RenameDialog* rename = nullptr;
        // Besides telling whether the dialog shows, this stores it in `rename`, which the steps
        // below use.
        const auto renameShows = [&] {
            return (rename = test::waitForDialogWidget<RenameDialog>(&world.over.window)) !=
                   nullptr;
        };
        if (c.rename)
            ASSERT_TRUE(test::holdUntil(world.selector->tiles()[0], renameShows));
        else
            QTest::mouseClick(world.selector->addButton(), Qt::LeftButton);
        // After a tap this is the call that finds the dialog; after a long press it merely finds
        // it again.
        ASSERT_TRUE(renameShows());
        EXPECT_EQ(rename->field()->text(), c.before);
        rename->field()->setText(QStringLiteral("Borna"));
        QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return !world.server().waiting.empty(); }));
        const auto sent = world.answer("/api/remotes/setBrand", Json("ok"));
        EXPECT_EQ(sent.urlParam, c.urlParam);
        EXPECT_EQ(sent.query, (ServerGateway::Query{{"name", "Borna"}}));
        // The "ok" triggers a new load, and its reply replaces the tiles as a whole: two become
        // one.
        world.answer(kBrands, SelectorWorld::ok("brands", R"([{"id": 40, "name": "Borna"}])"));
        EXPECT_EQ(world.tileTexts(), std::vector<QString>{"Borna"});
        EXPECT_TRUE(world.selected.empty()) << "a long press is no tap";
    }
}

TEST(IrBrandSelector, AChangeWithoutAReplyLoadsNothingAgain) {
    SelectorWorld world("admin");
    world.open();
    world.answer(kBrands, SelectorWorld::ok("brands", kTwoBrands));
    QTest::mouseClick(world.selector->addButton(), Qt::LeftButton);
    auto* rename = test::waitForDialogWidget<RenameDialog>(&world.over.window);
    ASSERT_NE(rename, nullptr);
    // The field is left as it opened, empty for a new brand, and the request is sent all the same.
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.server().waiting.empty(); }));
    world.answer("/api/remotes/setBrand", std::nullopt);
    // No second getBrands request is waiting, so the tiles from the first load remain.
    EXPECT_TRUE(world.server().waiting.empty());
    EXPECT_EQ(world.tileTexts(), (std::vector<QString>{"Pardis", "Kavir"}));
}

} // namespace
} // namespace halvoro
