/*
 * Checks both directions of the ATS item: reports set its mode, standby timeout and start count,
 * and commands send the whole setting to the board. The reports run one after another on the same
 * item, so each row starts from the state the last one left.
 */
#include "core/model/items/ats/ATS.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::ItemWorld;

namespace {

struct Fields {
    std::int64_t mode, standbyTimeout, startCount;
    friend bool operator==(const Fields&, const Fields&) = default;
};

TEST(ATS, ReportTurnsOffOnResetThenTakesTheReportedSetting) {
    ItemWorld world;
    const auto ats = world.item<ATS>(ItemTypes::ats);
    // Captures the pointer by reference and reads the fields anew at each call.
    const auto fields = [&ats] { return Fields{ats->mode, ats->standbyTimeout, ats->startCount}; };
    EXPECT_EQ(fields(), (Fields{0, 600000, 10}));
    // The first row shows the order: the reset gives mode 0, then "st" sets 1. In the last row the
    // text "5" ends the report after the mode is taken, so the timeout stays 300000 and the start
    // count 3, not 4.
    const struct {
        const char* report;
        Fields after;
    } cases[] = {
        {R"({"reset": true, "st": 1})", {1, 600000, 10}},
        {R"({"reset": true})", {0, 600000, 10}},
        {R"({"st": 2, "standbyTimeout": 300000, "startCount": 3})", {2, 300000, 3}},
        {R"({"st": 1, "standbyTimeout": "5", "startCount": 4})", {1, 300000, 3}},
    };
    for (const auto& c : cases) {
        try {
            ats->onUpdateItem(parseJson(c.report));
        } catch (const json::JsonReadError&) {
        }
        EXPECT_EQ(fields(), c.after) << c.report;
    }
}

TEST(ATS, TelegramCarriesTheWholeSettingWithItsChange) {
    ItemWorld world;
    const auto ats = world.item<ATS>(ItemTypes::ats);
    ats->onUpdateItem(parseJson(R"({"st": 1, "standbyTimeout": 120000})"));
    world.app.sent.clear();
    const std::string id = std::to_string(ats->id);
    // Values not named in the change come from the item. Changes do not add up: the second row
    // sends start count 10 again, because sending 3 left the item as it was.
    const struct {
        ATS::Setting change;
        std::string telegram;
    } cases[] = {
        {{.startCount = 3},
         R"({"id":)" + id + R"(,"com":2,"st":1,"standbyTimeout":120000,"startCount":3})"},
        {{.st = 2},
         R"({"id":)" + id + R"(,"com":2,"st":2,"standbyTimeout":120000,"startCount":10})"},
        {{.standbyTimeout = 60000},
         R"({"id":)" + id + R"(,"com":2,"st":1,"standbyTimeout":60000,"startCount":10})"},
    };
    for (const auto& c : cases) {
        ats->sendATSCommand(c.change);
        const auto sent = world.app.sent.packets();
        world.app.sent.clear();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].dump(), c.telegram);
    }
}

} // namespace
