/*
 * Pins the exact text that remote, alarm and GSM telegrams put on the wire, and the choice of how
 * an IR key is sent. A table pairs built telegrams with their expected JSON, and one loop dumps
 * and compares them as strings, so a moved or retyped key fails just as a wrong value does. IR
 * keys start as parsed JSON that the telegram merges with its own id and com. A second table feeds
 * dispatchOf the facts about a key and checks the opcode, whether the data goes along and whether
 * it goes as a file.
 */
#include "core/protocol/telegram/DELETE_REMOTE.h"
#include "core/protocol/telegram/GET_GSM_INFO.h"
#include "core/protocol/telegram/GET_REMOTES.h"
#include "core/protocol/telegram/GSM_SEND_USSD.h"
#include "core/protocol/telegram/SAVE_REMOTE.h"
#include "core/protocol/telegram/SECURITY_ENABLE_LEARN.h"
#include "core/protocol/telegram/SECURITY_SET.h"
#include "core/protocol/telegram/SEND_GSM_CONFIG.h"
#include "core/protocol/telegram/SEND_IR_KEY_CODE.h"
#include "core/protocol/telegram/SEND_REMOTES_LIST.h"
#include "core/protocol/telegram/SET_LEARN.h"
#include "core/protocol/telegram/UR_STATE_REQUEST.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

namespace {

// A key of an air-conditioner remote as the key-press path fills it.
constexpr const char* kAcKey =
    R"({"freq":38000,"opt":1,"header":[9000,4500],"footer":[560],"one":[560,1690],)"
    R"("zero":[560,560],"bits":32,"hasFooter":true,"isRaw":false,"ac":true,"keyId":7,"v":3,)"
    R"("remoteId":12,"fan":2,"mode":1,"temp":24,"swing":false,"st":1,"duration":1000,"type":1,)"
    R"("data":[1,0,1,1]})";

} // namespace

TEST(RemoteAlarmGsmTelegrams, EachWritesItsKeysInWireOrder) {
    // The numeric settings all differ (30, 180, 5, 2), so two of them swapped in the telegram
    // would show. The other SECURITY_SET row uses a default Settings and expects zeros, false and
    // an empty voice: unset fields are still written.
    SECURITY_SET::Settings armed;
    armed.enableDelay = 30;
    armed.alarmOff = 180;
    armed.guardTime = 5;
    armed.alarm = true;
    armed.delayCounter = 2;
    armed.voice = "v1";
    // Key order is not uniform: SECURITY_ENABLE_LEARN puts learn between id and com, and
    // SEND_GSM_CONFIG writes com last. Opcodes repeat as well, 4 being used by SET_LEARN,
    // SECURITY_SET and GET_GSM_INFO, so com alone does not tell which telegram it is.
    const struct {
        // The kind given to SEND_IR_KEY_CODE picks com: TEST gives 3, COMMAND 5 and STORE 6. A
        // partial key stays partial, with no defaults filled in, and a key that is no object, such
        // as [1,2], adds nothing to id and com.
        std::shared_ptr<TelegramCommand> telegram;
        // The literal fixes the type of a value too: cancel goes out as 1 or 0, while enable and
        // enableInternet stay true or false. The Persian name must appear as its own characters,
        // not as escapes.
        const char* json;
    } cases[] = {
        {std::make_shared<SEND_IR_KEY_CODE>(20, TelegramCommandTypes::SEND_IR_KEY_CODE_TEST,
                                            parseJson(kAcKey)),
         R"({"id":20,"com":3,"freq":38000,"opt":1,"header":[9000,4500],"footer":[560],)"
         R"("one":[560,1690],"zero":[560,560],"bits":32,"hasFooter":true,"isRaw":false,"ac":true,)"
         R"("keyId":7,"v":3,"remoteId":12,"fan":2,"mode":1,"temp":24,"swing":false,"st":1,)"
         R"("duration":1000,"type":1,"data":[1,0,1,1]})"},
        {std::make_shared<SEND_IR_KEY_CODE>(20, TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND,
                                            parseJson(R"({"isRaw":true,"keyId":8})")),
         R"({"id":20,"com":5,"isRaw":true,"keyId":8})"},
        {std::make_shared<SEND_IR_KEY_CODE>(20, TelegramCommandTypes::SEND_IR_KEY_CODE_STORE,
                                            parseJson(R"({"keyId":8,"data":[900,450]})")),
         R"({"id":20,"com":6,"keyId":8,"data":[900,450]})"},
        // A scenario's stored action: its own "id" and "com" win, in their places.
        {std::make_shared<SEND_IR_KEY_CODE>(
             99, TelegramCommandTypes::SEND_IR_KEY_CODE_TEST,
             parseJson(R"({"id":31,"com":5,"ac":false,"keyId":4,"v":0,"remoteId":"9",)"
                       R"("duration":6000,"type":2,"data":[5]})")),
         R"({"id":31,"com":5,"ac":false,"keyId":4,"v":0,"remoteId":"9","duration":6000,"type":2,)"
         R"("data":[5]})"},
        {std::make_shared<SEND_IR_KEY_CODE>(20, TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND,
                                            parseJson("[1,2]")),
         R"({"id":20,"com":5})"},
        {std::make_shared<SEND_REMOTES_LIST>(21, std::vector<std::string>{"4", "11"}),
         R"({"id":21,"com":8,"remotes":["4","11"]})"},
        {std::make_shared<SEND_REMOTES_LIST>(21, std::vector<std::string>{}),
         R"({"id":21,"com":8,"remotes":[]})"},
        {std::make_shared<UR_STATE_REQUEST>(21, 4), R"({"id":21,"com":1,"remoteId":4})"},
        {std::make_shared<SET_LEARN>(21, 2, 0, true, false),
         R"({"id":21,"com":4,"type":2,"code":0,"enable":true,"deepLearn":false})"},
        {std::make_shared<SAVE_REMOTE>(40, 123456, "درب", 1, 2),
         R"({"id":40,"com":13,"code":123456,"name":"درب","enableKey":1,"disableKey":2})"},
        {std::make_shared<DELETE_REMOTE>(40, 123456, 1, 2),
         R"({"id":40,"com":15,"code":123456,"enableKey":1,"disableKey":2})"},
        {std::make_shared<GET_REMOTES>(40), R"({"id":40,"com":14})"},
        {std::make_shared<SECURITY_ENABLE_LEARN>(40, 1),
         R"({"id":40,"learn":1,"com":21,"sensor":0})"},
        {std::make_shared<SECURITY_SET>(40, 1, armed,
                                        std::vector<SECURITY_SET::Zone>{{51, 1}, {52, 0}}),
         R"({"id":40,"com":4,"status":1,"enableDelay":30,"alarmOff":180,"guardTime":5,)"
         R"("alarm":true,"delayCounter":2,"voice":"v1",)"
         R"("zones":[{"id":51,"status":1},{"id":52,"status":0}]})"},
        {std::make_shared<SECURITY_SET>(40, 0, SECURITY_SET::Settings(),
                                        std::vector<SECURITY_SET::Zone>()),
         R"({"id":40,"com":4,"status":0,"enableDelay":0,"alarmOff":0,"guardTime":0,)"
         R"("alarm":false,"delayCounter":0,"voice":"","zones":[]})"},
        {std::make_shared<GET_GSM_INFO>(60), R"({"id":60,"com":4})"},
        {std::make_shared<GSM_SEND_USSD>(60, "*140#", true),
         R"({"id":60,"com":5,"ussd":"*140#","cancel":1})"},
        {std::make_shared<GSM_SEND_USSD>(60, "*555*4#", false),
         R"({"id":60,"com":5,"ussd":"*555*4#","cancel":0})"},
        {std::make_shared<SEND_GSM_CONFIG>(60, true), R"({"id":60,"enableInternet":true,"com":2})"},
        {std::make_shared<SEND_GSM_CONFIG>(60, false),
         R"({"id":60,"enableInternet":false,"com":2})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.telegram->toJson().dump(), c.json);
}

// Outside a test, a raw key without rf leaves its data out from 100 entries on and goes as com 5.
// In a test it keeps com 3 and its data, and becomes a file only above 100 entries. With rf, or
// when not raw, the rows expect com 3 with inline data.
TEST(RemoteAlarmGsmTelegrams, ALongRawIrKeyLeavesItsDataOnTheBoardOrGoesAsAFile) {
    const struct {
        bool test;
        bool isRaw;
        // The two limits are one apart and tried on both sides: 99 and 100 outside a test, 100 and
        // 101 in one.
        std::size_t entries;
        bool rf;
        std::int64_t com;
        bool withData;
        // True only together with withData: a file is another way to carry the data, not a way to
        // omit it.
        bool asFile;
    } cases[] = {
        {false, true, 100, false, 5, false, false}, {false, true, 99, false, 3, true, false},
        {false, true, 100, true, 3, true, false},   {false, false, 150, false, 3, true, false},
        {true, true, 100, false, 3, true, false},   {true, true, 101, false, 3, true, true},
        {true, true, 101, true, 3, true, false},    {true, false, 101, false, 3, true, false},
    };
    for (const auto& c : cases) {
        const auto dispatch = SEND_IR_KEY_CODE::dispatchOf(c.test, c.isRaw, c.entries, c.rf);
        // The message joins test, entries and rf, so a failure in the first row prints
        // false100false.
        EXPECT_EQ(telegramCom(dispatch.kind), c.com) << c.test << c.entries << c.rf;
        EXPECT_EQ(dispatch.withData, c.withData) << c.test << c.entries << c.rf;
        EXPECT_EQ(dispatch.asFile, c.asFile) << c.test << c.entries << c.rf;
    }
    // STREQ compares characters, where EXPECT_EQ on plain char pointers would compare addresses.
    EXPECT_STREQ(SEND_IR_KEY_CODE::kRawRemoteFile, "/0:/rawRemote");
}
