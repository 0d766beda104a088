/*
 * Covers the Wi-Fi, clock, location and GSM commands. One test compares type, encryption flag and
 * exact JSON of each command as written for a fixed sender. Others check how a calendar date
 * becomes the board's numbers and how a Wi-Fi security mode becomes a number and a label. Replies
 * are read through readBack and compared with a base text plus the row's changes. The append flag
 * of a scan page never reaches the written text, so a separate test reads it from the object.
 */
#include "core/protocol/system/COMM_SYS_GET_GSM_INFO.h"
#include "core/protocol/system/COMM_SYS_GET_TIME.h"
#include "core/protocol/system/COMM_SYS_SET_LOCATION.h"
#include "core/protocol/system/COMM_SYS_SET_TIME.h"
#include "core/protocol/system/COMM_SYS_WIFI_CONNECT.h"
#include "core/protocol/system/COMM_SYS_WIFI_DISCONNECT.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"
#include "core/protocol/system/WifiSecurity.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/ReadBack.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

TEST(WifiClockCommands, EachWritesItsKeysInItsOrderAndFramesWithItsType) {
    // Each command here carries the base keys, so each row must end with "user":8.
    constexpr std::int64_t kSender = 8;
    // The argument is r, so this page writes "r":0 where the one built without arguments writes
    // -1.
    COMM_SYS_WIFI_INFO scanPage(0);
    scanPage.mac = "AA:BB";
    scanPage.connected = true;
    scanPage.ssid = "home";
    scanPage.append = true;
    // The empty pointer must be written as null in its place in the list. The item's values are
    // isSecure, ssid and signal, in that order.
    scanPage.list = {std::make_shared<WifiItem>(WifiItem{true, "home", -40}), nullptr};
    COMM_SYS_GET_GSM_INFO gsm;
    gsm.signal = 20;
    gsm.isOk = true;
    // Written under the key "operator", which is a reserved word in C++ and can't name a member.
    gsm.operatorName = "IR-MCI";
    gsm.simState = 1;

    // In the Wi-Fi connect rows the constructor takes the password before the network name, while
    // the JSON has ssid first: ("secret", "home", "B1") writes "ssid":"home","pass":"secret".
    // Swapping the two would still compile, as both are texts. The last two arguments may be left
    // out and are then written as 0.
    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        bool encrypted;
        const char* json;
    } cases[] = {
        {std::make_shared<COMM_SYS_WIFI_INFO>(), CommandTypes::COMM_SYS_WIFI_INFO, true,
         R"({"mac":"","connected":false,"ssid":"","pass":"","list":[],"r":-1,"tick":0,"user":8})"},
        // "append" is never written.
        {std::make_shared<COMM_SYS_WIFI_INFO>(scanPage), CommandTypes::COMM_SYS_WIFI_INFO, true,
         R"({"mac":"AA:BB","connected":true,"ssid":"home","pass":"",)"
         R"("list":[{"isSecure":true,"ssid":"home","signal":-40},null],"r":0,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_WIFI_CONNECT>("secret", "home", "B1"),
         CommandTypes::COMM_SYS_WIFI_CONNECT, false,
         R"({"ssid":"home","pass":"secret","uid":"B1","auth":0,"sameAsMain":0,"r":-1,"tick":0,)"
         R"("user":8})"},
        {std::make_shared<COMM_SYS_WIFI_CONNECT>(
             "secret", "office", "B2", wifiSecurityNumber(WifiSecurity::WIFI_AUTH_OPEN), 1),
         CommandTypes::COMM_SYS_WIFI_CONNECT, false,
         R"({"ssid":"office","pass":"secret","uid":"B2","auth":1,"sameAsMain":1,"r":-1,"tick":0,)"
         R"("user":8})"},
        {std::make_shared<COMM_SYS_WIFI_DISCONNECT>("B1"), CommandTypes::COMM_SYS_WIFI_DISCONNECT,
         true, R"({"uid":"B1","r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_SET_TIME>(QDateTime(QDate(2025, 1, 5), QTime(7, 8, 9))),
         CommandTypes::COMM_SYS_SET_TIME, true,
         R"({"year":25,"month":1,"date":5,"day":8,"hour":7,"minutes":8,"seconds":9,"r":-1,)"
         R"("tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_GET_TIME>(), CommandTypes::COMM_SYS_GET_TIME, true,
         R"({"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_SET_LOCATION>(35.6892, 51.389),
         CommandTypes::COMM_SYS_SET_LOCATION, true,
         R"({"latitude":35.6892,"longitude":51.389,"r":-1,"tick":0,"user":8})"},
        {std::make_shared<COMM_SYS_GET_GSM_INFO>(gsm), CommandTypes::COMM_SYS_GET_GSM_INFO, true,
         R"({"signal":20,"isOk":true,"registered":false,"mqtt":false,"operator":"IR-MCI",)"
         R"("simState":1,"r":-1,"tick":0,"user":8})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type) << c.json;
        // Compares the dumped text, so the order of the keys is part of what is checked.
        EXPECT_EQ(c.command->toJsonSentBy(kSender).dump(), c.json);
        EXPECT_EQ(c.command->encrypted(), c.encrypted) << c.json;
    }
}

// Qt numbers the days from Monday 1 to Sunday 7, and the board's number is one higher. For example
// 5 January 2025, a Sunday, is 7 in Qt and must be sent as 8, and the Saturday before it as 7.
TEST(WifiClockCommands, TheBoardCountsWeekdaysFromMondayTwoToSundayEight) {
    // 2024-12-30 was a Monday; a leap day and a year end as well.
    const struct {
        QDate date;
        // The year counts from 2000, so 2024 is held as 24 and 2000 as 0. Month and day of the
        // month are kept as in the calendar, starting at 1.
        std::int64_t year, month, date_, day;
    } cases[] = {
        {QDate(2024, 12, 30), 24, 12, 30, 2}, {QDate(2025, 1, 4), 25, 1, 4, 7},
        {QDate(2025, 1, 5), 25, 1, 5, 8},     {QDate(2024, 2, 29), 24, 2, 29, 5},
        {QDate(2000, 1, 1), 0, 1, 1, 7},
    };
    for (const auto& c : cases) {
        // Two seconds before midnight, so a clock moved forward by even that much would carry over
        // into the next date and show up in the checks.
        const COMM_SYS_SET_TIME time(QDateTime(c.date, QTime(23, 59, 58)));
        EXPECT_EQ(time.year, c.year) << c.date.toString().toStdString();
        EXPECT_EQ(time.month, c.month);
        EXPECT_EQ(time.date, c.date_);
        EXPECT_EQ(time.day, c.day) << c.date.toString().toStdString();
        EXPECT_EQ(time.hour, 23);
        EXPECT_EQ(time.minutes, 59);
        EXPECT_EQ(time.seconds, 58);
    }
}

TEST(WifiClockCommands, EverySecurityModeIsSentAsItsPositionWithItsLabel) {
    // The order matters: each label stands at the number that is sent for its mode.
    const char* labels[] = {"Auto",
                            "None",
                            "WEP",
                            "WPA/PSK",
                            "WPA2/PSK",
                            "WPA/WPA2/PSK",
                            "WPA2 Enterprise",
                            "WPA3/PSK",
                            "WPA2/WPA3/PSK",
                            "WAPI/PSK",
                            "OWE",
                            "WPA3 ENT 192"};
    // The loop below runs to the size of kWifiSecurities and indexes labels with it. Without this
    // stop, a mode added there but not here would read past the end of the labels.
    ASSERT_EQ(std::size(labels), kWifiSecurities.size());
    for (std::size_t index = 0; index < kWifiSecurities.size(); ++index) {
        // Position and number must agree, so moving an entry within kWifiSecurities without
        // changing its number fails here.
        EXPECT_EQ(wifiSecurityNumber(kWifiSecurities[index]), std::int64_t(index));
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(wifiSecurityLabel(kWifiSecurities[index]), labels[index]);
    }
    // Ties two modes to their numbers by name, which the loop can't do because it knows them only
    // by position. 0 is also the auth that a connect command writes when no mode is given.
    EXPECT_EQ(wifiSecurityNumber(WifiSecurity::WIFI_AUTH_AUTO), 0);
    EXPECT_EQ(wifiSecurityNumber(WifiSecurity::WIFI_AUTH_OPEN), 1);
}

TEST(WifiClockCommands, ReadRepliesWithTheirDefaultsAndRejectMissingOrMistypedKeys) {
    const auto wifi = readBack<COMM_SYS_WIFI_INFO>;
    const auto network = readBack<WifiItem>;
    const auto gsm = readBack<COMM_SYS_GET_GSM_INFO>;
    // r is 0 here because a Wi-Fi reply may leave it out, while tick and user start at 0 as
    // elsewhere.
    const char* kWifi =
        R"({"mac":"","connected":false,"ssid":"","pass":"","list":[],"r":0,"tick":0,"user":0})";
    // An item can't be read from an empty object, so the accepted row names each of its three
    // values as a change.
    const char* kNetwork = R"({"isSecure":false,"ssid":"","signal":0})";
    // Unlike the Wi-Fi reply, a GSM reply without r keeps -1. The first row leaves mqtt out of its
    // changes because it sends the same false as the base.
    const char* kGsm = R"({"signal":0,"isOk":false,"registered":false,"mqtt":false,)"
                       R"("operator":"","simState":0,"r":-1,"tick":0,"user":0})";
    // Each row is the reader, the base text, the body and the changes to the base, with nullptr
    // for a refusal. The list of a Wi-Fi reply must be an array: leaving it out, null and {} are
    // all refused. Inside it a null entry is kept, but a text entry fails the reply. The extra key
    // done is ignored, whereas append may be left out but must be a boolean if sent, so 1 is
    // refused.
    const ReadCase cases[] = {
        // A Wi-Fi reply without "r" is a success.
        {wifi, kWifi, R"({"mac":"","connected":false,"ssid":"","pass":"","list":[null]})",
         R"({"list":[null]})"},
        {wifi, kWifi,
         R"({"mac":"M","connected":true,"ssid":"S","pass":"P","r":3,"tick":1,"done":1,)"
         R"("list":[{"isSecure":false,"ssid":"a","signal":-3}]})",
         R"({"mac":"M","connected":true,"ssid":"S","pass":"P","r":3,"tick":1,)"
         R"("list":[{"isSecure":false,"ssid":"a","signal":-3}]})"},
        {wifi, kWifi, R"({"mac":"","connected":false,"ssid":"","pass":""})", nullptr},
        {wifi, kWifi, R"({"mac":"","connected":false,"ssid":"","pass":"","list":null})", nullptr},
        {wifi, kWifi, R"({"mac":"","connected":false,"ssid":"","pass":"","list":{}})", nullptr},
        {wifi, kWifi, R"({"mac":"","connected":false,"ssid":"","pass":"","list":["a"]})", nullptr},
        {wifi, kWifi, R"({"mac":"","connected":false,"ssid":"","list":[]})", nullptr},
        {wifi, kWifi, R"({"mac":"","connected":0,"ssid":"","pass":"","list":[]})", nullptr},
        {wifi, kWifi, R"({"mac":null,"connected":false,"ssid":"","pass":"","list":[]})", nullptr},
        {wifi, kWifi, R"({"mac":"","connected":false,"ssid":"","pass":"","list":[],"append":1})",
         nullptr},
        {network, kNetwork, R"({"isSecure":true,"ssid":"x","signal":-50})",
         R"({"isSecure":true,"ssid":"x","signal":-50})"},
        {network, kNetwork, R"({"isSecure":true,"ssid":"x"})", nullptr},
        {network, kNetwork, R"({"isSecure":"yes","ssid":"x","signal":1})", nullptr},
        {gsm, kGsm,
         R"({"signal":9,"isOk":true,"registered":true,"mqtt":false,"operator":"O","simState":2})",
         R"({"signal":9,"isOk":true,"registered":true,"operator":"O","simState":2})"},
        {gsm, kGsm, R"({"signal":9,"isOk":true,"registered":true,"mqtt":false,"simState":2})",
         nullptr},
        {gsm, kGsm,
         R"({"signal":9,"isOk":1,"registered":true,"mqtt":false,"operator":"O","simState":2})",
         nullptr},
        {gsm, kGsm,
         R"({"signal":9,"isOk":true,"registered":true,"mqtt":false,"operator":"O",)"
         R"("simState":null})",
         nullptr},
    };
    // The body is printed on failure because the rows share this one line and could not be told
    // apart otherwise.
    for (const ReadCase& c : cases)
        EXPECT_EQ(c.read(c.body), c.expected()) << c.body;
}

TEST(WifiClockCommands, AnAppendedScanPageIsMarkedSo) {
    // The body needs its other five keys too, since a reply without list or pass is refused before
    // append could be checked.
    const auto page = COMM_SYS_WIFI_INFO::fromJson(
        parseJson(R"({"mac":"","connected":false,"ssid":"","pass":"","list":[],"append":true})"));
    EXPECT_TRUE(page.append);
    // A reply without the key is not an appended page.
    EXPECT_FALSE(COMM_SYS_WIFI_INFO::fromJson(
                     parseJson(R"({"mac":"","connected":false,"ssid":"","pass":"","list":[]})"))
                     .append);
}
