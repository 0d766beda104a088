// Every item kind that shows itself (a ui folder registers a presenter for it) is shown by a
// screen test and can be seen in the demo: a kind added to the table with a tile of its own but
// neither is caught here, not by a user.
#include "../building/BuildingWorld.h"
#include "core/model/item/ItemKindList.h"
#include "core/support/JsonCodec.h"
#include "testkit/SourceTree.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

using namespace halvoro;

namespace {

struct KindOfTable {
    ItemTypes kind;
    const char* name;
    const char* className;
};
#define HALVORO_COVERAGE_KIND(name, Class) {ItemTypes::name, #name, #Class},
#define HALVORO_COVERAGE_NO_ITEM(name)
constexpr KindOfTable kindsMakingItems[] = {
    HALVORO_ITEM_KINDS(HALVORO_COVERAGE_KIND, HALVORO_COVERAGE_NO_ITEM)};
#undef HALVORO_COVERAGE_NO_ITEM
#undef HALVORO_COVERAGE_KIND

// The screen tests of the item kinds: the files under tests/ui/items that take screenshots.
std::vector<QString> screenTests() {
    std::vector<QString> texts;
    for (const QString& path : test::sourcesUnder(QStringLiteral("tests/ui/items")))
        if (QString text = test::readSource(path);
            text.contains(QLatin1String("ScreenshotGallery")))
            texts.push_back(std::move(text));
    return texts;
}

// The kinds of the demo account's items, by their catalogue names.
std::set<std::string> demoKinds() {
    const Json demo = parseJson(
        test::readSource(QStringLiteral("tools/demo/fixtures/demo-account.json")).toStdString());
    std::set<std::string> kinds;
    for (const Json& account : demo.at("accounts")) {
        const Json& user = account.at("user");
        for (const Json& building : user.at("buildings"))
            for (const Json& item : building.at("items"))
                for (const Json& type : user.at("itemTypes"))
                    if (type.at("id") == item.at("item_type_id"))
                        kinds.insert(type.at("name").get<std::string>());
    }
    return kinds;
}

TEST(KindCoverage, EveryKindWithItsOwnTileHasScreenTestsAndADemoItem) {
    test::BuildingWorld world;
    const test::ScreensFixture shown(world.app(), test::ScreensFixture::noFloorPictures(), true);
    ASSERT_TRUE(shown.kinds);
    const std::vector<QString> tests = screenTests();
    const std::set<std::string> inDemo = demoKinds();

    int presented = 0;
    for (const KindOfTable& kind : kindsMakingItems) {
        if (!shown.kinds->presents(kind.kind)) continue;
        ++presented;
        const QRegularExpression named(
            QStringLiteral("ItemTypes::%1\\b|\\b%2\\b")
                .arg(QLatin1String(kind.name), QLatin1String(kind.className)));
        const bool tested = std::any_of(tests.begin(), tests.end(), [&named](const QString& text) {
            return named.match(text).hasMatch();
        });
        EXPECT_TRUE(tested) << kind.name << " has a tile of its own but no screen test names it";
        EXPECT_TRUE(inDemo.contains(kind.name)) << kind.name << " has no item in the demo";
    }
    // The walk saw the registrations, not an empty table.
    EXPECT_GT(presented, 30);
}

} // namespace
