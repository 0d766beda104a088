#include "core/model/items/gsm/Gsm.h"
#include "core/support/JsonRead.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace halvoro;

namespace {

class GsmTest : public test::KindTest<Gsm> {
protected:
    GsmTest() : KindTest(ItemTypes::gsmModule) {}

    auto fields() const {
        return std::tuple(gsm->signal, gsm->operatorName, gsm->lastUssdAnswer,
                          gsm->simInternetEnabled, gsm->simActive);
    }

    const std::shared_ptr<Gsm>& gsm = item;
};

TEST_F(GsmTest, ReportsSetOnlyTheKeysTheyCarry) {
    gsm->onUpdateItem(parseJson(R"({"signal": 17, "operator": "MCI"})"));
    EXPECT_EQ(fields(), std::tuple(17, "MCI", "", true, std::nullopt));
    EXPECT_EQ(redraws, 1);
    gsm->onUpdateItem(parseJson(R"({"active": false, "isOk": true, "registered": true,
                                    "mqtt": false, "simState": 3, "com": 4, "state": 1,
                                    "result": "Balance 1200"})"));
    EXPECT_EQ(fields(), std::tuple(17, "MCI", "Balance 1200", true, false));
    gsm->onUpdateItem(parseJson(R"({"signal": 17})"));
    EXPECT_EQ(redraws, 2) << "an unchanged report does not redraw";
}

TEST_F(GsmTest, OnlyOneTurnsSimInternetOn) {
    for (const auto& [value, enabled] :
         {std::pair(0, false), std::pair(1, true), std::pair(2, false)}) {
        gsm->onUpdateItem(Json{{"enableInternet", value}});
        EXPECT_EQ(gsm->simInternetEnabled, enabled) << value;
    }
}

// A modem's answer as hex: UTF-8 when it reads so without control characters, else big-endian
// UCS-2, else nothing. UCS-2 whose bytes are all below 0x80 (every Persian or Arabic text) is
// valid UTF-8 too, but full of control characters.
TEST_F(GsmTest, HexAnswerDecodesAsUtf8OrUcs2AsItReads) {
    const struct {
        const char* hex;
        std::string answer;
    } cases[] = {
        // UCS-2 that is valid UTF-8: Persian, Arabic, English and mixed.
        {"0633064406270645", "سلام"},
        {"06270639062A0628062706310020063406450627", "اعتبار شما"},
        {"06310635064A062F0643", "رصيدك"},
        {"00420061006C0061006E0063006500200031003200300030", "Balance 1200"},
        {"063306440627064500200041006C0069002000310032", "سلام Ali 12"},
        {"0062", "b"},
        // UCS-2 that is no UTF-8: the low byte 98 of "ژ".
        {"0634062706310698", "شارژ"},
        {"00E9", "é"},
        {"00e9", "é"},
        // UTF-8, line breaks included.
        {"D8B4D8A7D8B1DA9820353030", "شارژ 500"},
        {"4F4B0D0A", "OK\r\n"},
        // Control characters that cannot be UCS-2 (an odd count of bytes) stay as they read.
        {"010203", "\x01\x02\x03"},
        // Neither UTF-8 nor an even number of bytes.
        {"00E9E9", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        gsm->onUpdateItem(Json{{"result", "old"}, {"hexResult", c.hex}});
        EXPECT_EQ(gsm->lastUssdAnswer, c.answer) << c.hex;
    }
}

TEST_F(GsmTest, FaultyReportStopsWhereItFailsWithoutRedrawing) {
    gsm->onUpdateItem(parseJson(R"({"result": "kept"})"));
    const struct {
        const char* report;
        std::int64_t signal;
    } cases[] = {
        {R"({"signal": 5, "hexResult": "062"})", 5},
        {R"({"signal": 6, "hexResult": "zz"})", 6},
        {R"({"signal": 7, "isOk": 1, "operator": "x"})", 7},
        {R"({"signal": 8, "active": 1})", 8},
        {R"({"signal": "9"})", 8},
    };
    for (const auto& c : cases) {
        const int before = redraws;
        EXPECT_THROW(gsm->onUpdateItem(parseJson(c.report)), json::JsonReadError) << c.report;
        EXPECT_EQ(gsm->signal, c.signal) << "the keys before the fault stay: " << c.report;
        EXPECT_EQ(gsm->lastUssdAnswer, "kept") << c.report;
        EXPECT_EQ(gsm->operatorName, "") << c.report;
        EXPECT_EQ(redraws, before) << c.report;
    }
}

TEST_F(GsmTest, MobileNumberComesFromTheOptions) {
    EXPECT_EQ(gsm->mobile, "09120000002");
    const struct {
        const char* options;
        std::string mobile;
    } cases[] = {{"null", ""}, {R"({"other": 1})", ""}, {R"({"mobile": 912})", ""}};
    for (const auto& c : cases) {
        Item plain;
        const Json options = parseJson(c.options);
        if (!options.is_null()) plain.options = JsonValue(options);
        EXPECT_EQ(Gsm(plain).mobile, c.mobile) << c.options;
    }
}

TEST_F(GsmTest, ActivationShowsAtOnceAndSendsItsMap) {
    world.session.sent.clear();
    gsm->sendActiveCommand(true);
    EXPECT_EQ(world.session.sent.packets(),
              std::vector<Json>({Json{{"id", gsm->id}, {"com", 1}, {"active", true}}}));
    EXPECT_EQ(gsm->simActive, true) << "before the board answers";
    EXPECT_EQ(redraws, 1);
}

} // namespace
