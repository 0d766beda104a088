#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/items/touchpanel/TouchPanelConfig.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;
using Access = TouchPanelScenarioAccess;

TEST(TouchPanelConfig, ReadsTheServersFormFromThePanelOptions) {
    struct Case {
        const char* options;
        Access scenario;
        bool security, settings, sms;
        std::vector<std::int64_t> regions;
    };
    const Case cases[] = {
        {R"({"touchPanel": {"scene": "ReadOnly", "security": 1, "settings": 0},
             "regions": [{"id": 4}, {"id": 9}]})",
         Access::ReadOnly,
         true,
         false,
         false,
         {4, 9}},
        {R"({"regions": []})", Access::Disable, false, false, false, {}},
        {R"({"touchPanel": {"scene": "Everything", "sms": 1, "security": 2}})",
         Access::Disable,
         false,
         false,
         true,
         {}},
        {R"({"touchPanel": {"scene": "Enable"}})", Access::Enable, false, false, false, {}},
    };
    for (const Case& c : cases) {
        const auto config = TouchPanelConfig::fromServer(parseJson(c.options));
        EXPECT_EQ(config.scenario, c.scenario) << c.options;
        EXPECT_EQ(config.security, c.security) << c.options;
        EXPECT_EQ(config.settings, c.settings) << c.options;
        EXPECT_EQ(config.sms, c.sms) << c.options;
        EXPECT_EQ(config.regions, c.regions) << c.options;
    }
    EXPECT_THROW(TouchPanelConfig::fromServer(parseJson(R"({"regions": [{"x": 1}]})")),
                 json::JsonReadError);
}

TEST(TouchPanelConfig, StoredFormNeedsEveryFlagAndKeepsItsOrder) {
    const Json stored = parseJson(
        R"({"scenario": "ReadOnly", "security": true, "settings": false, "sms": true,
            "regions": [3, 5]})");
    EXPECT_EQ(TouchPanelConfig::fromJson(stored).toJson(), stored);
    Json unknownAccess = stored;
    unknownAccess["scenario"] = "Sometimes";
    EXPECT_EQ(TouchPanelConfig::fromJson(unknownAccess).scenario, Access::Disable);
    for (const char* key : {"security", "settings", "sms", "regions"}) {
        Json missing = stored;
        missing.erase(key);
        EXPECT_THROW(TouchPanelConfig::fromJson(missing), json::JsonReadError) << key;
    }
    Json badRegion = stored;
    badRegion["regions"] = parseJson(R"([1, "2"])");
    EXPECT_THROW(TouchPanelConfig::fromJson(badRegion), json::JsonReadError);
}

TEST(TouchPanel, InitialisationTakesTheKindFromTheBoardsProduct) {
    const Json options = parseJson(R"({"touchPanel": {"scene": "Enable", "settings": 1},
        "regions": [{"id": 11}]})");
    struct Case {
        const char* name;
        std::int64_t boardId;
        const char* panelOptions;
        TouchPanelType kind;
        bool configured;
    };
    const Case cases[] = {
        {"combo product", 101, "options", TouchPanelType::Combo, true},
        {"other product", 100, "options", TouchPanelType::Android, true},
        {"no options", 100, "none", TouchPanelType::Android, false},
        {"unreadable options", 101, "bad", TouchPanelType::Combo, false},
        {"unknown board", 555, "options", TouchPanelType::Android, false},
    };
    for (const Case& c : cases) {
        Json record = {{"id", 60}, {"item_type_id", 37}, {"device_id", c.boardId}};
        const std::string which = c.panelOptions;
        record["options"] = which == "options" ? options
                            : which == "bad"   ? parseJson(R"({"regions": 4})")
                                               : Json();
        RecordWorld world(Json::array({record}));
        world.user().initItems();
        const auto panel = std::dynamic_pointer_cast<TouchPanel>(world.building().findItem(60));
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(panel->kind, c.kind) << c.name;
        EXPECT_EQ(panel->config.has_value(), c.configured) << c.name;
        if (c.configured) {
            EXPECT_EQ(panel->config->toJson()["settings"], true) << c.name;
        }
    }
}
