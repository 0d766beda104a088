// A player's Bluetooth settings: the PIN rule, the reported configuration, the sound areas, and
// the commands each change sends, which show only once the player has reported anew.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/musicplayer/bluetooth/BluetoothConfigDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A full configuration reply: pin, name and devices are all there, so the dialog takes it as a
// configuration and not as the answer to a change. Source 0 puts Phone in the first player's area;
// source 2 puts Tablet, on a board with two players, in the area of both.
const char* const kBluetoothConfig = R"({"r": 0, "port": 1, "pin": "123456",
    "name": "Hall speakers", "isSecure": true, "devices": [
    {"name": "Phone", "address": "AA:01", "source": 0},
    {"name": "Tablet", "address": "AA:02", "source": 2}]})";

// The account's music player on port 1 named "A", and with `second` another on port 2 of the
// same board named "B".
Json bluetoothRecords(bool second) {
    Json records = test::itemRecordsOfEveryKind();
    for (Json& record : records)
        if (record["id"] == test::itemIdOf(ItemTypes::musicPlayer)) {
            record["on"] = 1;
            record["name"] = "A";
            if (!second) continue;
            // Copied after `on` and `name` are set, so the second player shares all remaining
            // fields with the first, the board among them, and differs in id, port and name.
            Json other = record;
            other["id"] = 9001;
            other["on"] = 2;
            other["name"] = "B";
            records.push_back(other);
            // push_back may move the array's storage, which leaves `record` and the loop's own
            // iterators dangling. Leaving the loop right after it keeps them from being used
            // again.
            break;
        }
    return records;
}

// Plays both ends of the conversation: openSettings shows the dialog, sent takes out what it sent,
// and report stands in for the player's answer. No command is answered by itself, so a test
// decides when the dialog learns that a change took effect.
struct BluetoothWorld : test::ItemDialogWorld {
    explicit BluetoothWorld(bool twoPlayers = true)
        : test::ItemDialogWorld(bluetoothRecords(twoPlayers)) {}
    std::shared_ptr<MusicPlayer> player = items.item<MusicPlayer>(ItemTypes::musicPlayer);

    // Forgets earlier commands first, so what is recorded afterwards comes from the dialog. The
    // request sent on opening stays in the record; a test that counts requests later has to take
    // it out first.
    BluetoothConfigDialog* openSettings() {
        items.app.sent.clear();
        auto* dialog = new BluetoothConfigDialog(player, context);
        over.open(dialog);
        QCoreApplication::processEvents();
        return dialog;
    }
    // The bodies of `type` sent since the last call.
    std::vector<Json> sent(CommandTypes type) { return items.app.sent.takeBodies(type); }
    // Raises the model's own signal with the parsed reply. The tests check the dialog right after
    // this call, without waiting.
    void report(const char* reply) { Q_EMIT player->bluetoothConfigReplied(parseJson(reply)); }
    // Types `text` into the shown input dialog and confirms it.
    void enter(const QString& text) {
        auto* input = test::waitShown<RenameDialog>();
        // A fatal failure in a helper ends the helper alone. The calling test runs on and then
        // fails at its own wait for the command.
        ASSERT_NE(input, nullptr);
        input->field()->setText(text);
        input->confirmButton()->click();
    }
};

// The rule looks at the end of the text: "1234567" and "a123456" pass because their last six
// characters are digits, while "12345a" ends in a letter and "12345" is one digit short. The
// second half checks that the dialog applies the same rule before it sends.
TEST(BluetoothSettings, ANewPinMustEndWithSixDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"123456", true},  {"12345", false},  {"12345a", false},
        {"1234567", true}, {"a123456", true}, {"", false},
    };
    for (const auto& [pin, accepted] : cases)
        EXPECT_EQ(BluetoothConfigDialog::pinPattern().match(QString::fromLatin1(pin)).hasMatch(),
                  accepted)
            << pin;

    BluetoothWorld world;
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    auto* dialog = world.openSettings();
    world.report(kBluetoothConfig);
    dialog->pinButton()->click();
    world.enter(QStringLiteral("12345"));
    EXPECT_EQ(snackbars.shown.size(), 1u) << "refused with the input dialog's error";
    EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_BT_CHANGE_PIN).empty());
    // Entered without another click on the PIN button: the refused PIN left the input dialog open,
    // and enter finds it still shown.
    world.enter(QStringLiteral("654321"));
    // Polls with `of`, which leaves the record as it is. world.sent empties it, so it is called
    // once, after the command has arrived.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !world.items.app.sent.of(CommandTypes::COMM_AUDIO_BT_CHANGE_PIN).empty(); }));
    const std::vector<Json> sent = world.sent(CommandTypes::COMM_AUDIO_BT_CHANGE_PIN);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["pin"], "654321");
    // The PIN command carries the security as well. The report said isSecure true, so a new PIN
    // goes out with secure 1 and does not change the protection.
    EXPECT_EQ(sent[0]["secure"], 1);
    EXPECT_EQ(sent[0]["port"], 1);
}

// A reply counts as a configuration when it has pin, name and devices; an empty device list is
// enough. Its security comes from isSecure, then from secure, and is on when neither key is there.
TEST(BluetoothSettings, AConfigurationNeedsPinNameAndDevicesAndReadsItsSecurity) {
    // `secure` is the expected security, or nullopt where the reply must not be read as a
    // configuration at all. The first row has both keys with opposite values, so it shows that
    // isSecure wins.
    const struct {
        const char* reply;
        std::optional<bool> secure;
    } cases[] = {
        {R"({"pin": "1", "name": "n", "devices": [], "isSecure": false, "secure": true})", false},
        {R"({"pin": "1", "name": "n", "devices": [], "secure": false})", false},
        {R"({"pin": "1", "name": "n", "devices": []})", true},
        {R"({"pin": "1", "name": "n", "isSecure": false})", std::nullopt},
        {R"({"r": 0})", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto config = BluetoothConfig::fromReply(parseJson(c.reply));
        EXPECT_EQ(config ? std::optional(config->secure) : std::nullopt, c.secure) << c.reply;
    }
    BluetoothWorld world;
    auto* dialog = world.openSettings();
    // The check box shows the reverse of the security: isSecure false ticks it. The next report
    // names neither key, which means secure, and has to take the tick away again.
    world.report(R"({"pin": "1", "name": "n", "devices": [], "isSecure": false, "secure": true})");
    EXPECT_TRUE(dialog->withoutPinCheck()->isChecked());
    world.report(R"({"pin": "1", "name": "n", "devices": []})");
    EXPECT_FALSE(dialog->withoutPinCheck()->isChecked());
}

// A source is the place of a player on the board counted from 0, so ports 1 and 2 become sources 0
// and 1. The number after the last player, here 2, stands for all of them together, under their
// joined names.
TEST(BluetoothSettings, TheSoundAreasAreEachPlayerOfTheBoardAndAllOfThem) {
    BluetoothWorld world;
    std::vector<std::pair<std::int64_t, std::string>> choices;
    for (const auto& region : BluetoothConfigDialog::getRegions(*world.player))
        choices.emplace_back(region.source, region.name);
    EXPECT_EQ(choices, (std::vector<std::pair<std::int64_t, std::string>>{
                           {0, "A"}, {1, "B"}, {2, "A و B"}}));
    const auto regions = BluetoothConfigDialog::getRegions(*world.player);
    // A source beyond the list, such as 5 with three areas, still reads as all players, while a
    // negative one is unknown.
    const std::pair<std::int64_t, const char*> names[] = {
        {0, "A"}, {1, "B"}, {2, "A و B"}, {5, "A و B"}, {-1, "Unknown"}};
    for (const auto& [source, name] : names)
        EXPECT_EQ(BluetoothConfigDialog::getSelectedRegionName(regions, source, Language::English),
                  QString::fromUtf8(name))
            << source;
    // With no areas there is no last one to fall back on, so even source 0 is unknown.
    EXPECT_EQ(BluetoothConfigDialog::getSelectedRegionName({}, 0, Language::Persian),
              QStringLiteral("نامشخص"));

    BluetoothWorld alone(false);
    // One player still gives two entries, itself and "all of them", but both mean the same sound.
    // The dialog must therefore not offer a choice, though the list holds more than one entry.
    EXPECT_EQ(BluetoothConfigDialog::getRegions(*alone.player).size(), 2u);
    alone.openSettings();
    alone.report(kBluetoothConfig);
    auto* dialog = test::shownWidget<BluetoothConfigDialog>();
    ASSERT_EQ(dialog->deviceRows().size(), 2u);
    dialog->deviceRows()[0]->click();
    // Gives a picker the chance to appear; without this step its absence would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::shownWidget<PickerList>(), nullptr) << "one sound area: nothing to choose";
}

// Replies fall into three kinds. A full configuration is shown, a bare r 0 means that a change was
// done and makes the dialog ask for the configuration again, and a bare r other than 0 is a failed
// change that leaves everything as it was.
TEST(BluetoothSettings, OpeningAsksAndADoneChangeAsksAgainButAFailedOneDoesNot) {
    BluetoothWorld world;
    auto* dialog = world.openSettings();
    const std::vector<Json> asked = world.sent(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["port"], 1);
    // Before the first report there is no PIN or name to show, nor a PIN to send back with a
    // change of security, so these controls stay disabled.
    for (TextRowButton* button : {dialog->pinButton(), dialog->nameButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->label()->text().contains(QStringLiteral("Unknown")));
    }
    EXPECT_FALSE(dialog->withoutPinButton()->isEnabled());
    EXPECT_TRUE(dialog->deviceRows().empty());

    world.report(kBluetoothConfig);
    EXPECT_TRUE(dialog->pinButton()->isEnabled());
    EXPECT_TRUE(dialog->nameButton()->label()->text().contains(QStringLiteral("Hall speakers")));
    EXPECT_EQ(dialog->deviceRows().size(), 2u);
    // The configuration has r 0 too, like a done change. If it were taken for one, each answer
    // would cause a new request and the two would go round without end.
    EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST).empty());

    for (const char* failed : {R"({"r": 1, "port": 1})", R"({"r": 2, "port": 1})"}) {
        world.report(failed);
        EXPECT_TRUE(world.sent(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST).empty()) << failed;
    }
    EXPECT_EQ(dialog->deviceRows().size(), 2u) << "a failed change changes nothing";
    world.report(R"({"r": 0, "port": 1})");
    EXPECT_EQ(world.sent(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST).size(), 1u);
    dialog->refreshButton()->click();
    EXPECT_EQ(world.sent(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST).size(), 1u);
}

// Goes through each change in turn: name, security, removing a device, moving a device. No report
// follows any of them, so the dialog must go on showing the first configuration throughout.
TEST(BluetoothSettings, EachChangeIsSentAndShowsOnlyOnceThePlayerReportsIt) {
    BluetoothWorld world;
    auto* dialog = world.openSettings();
    world.report(kBluetoothConfig);
    // Takes out the request sent on opening; the result is not needed.
    world.sent(CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST);

    dialog->nameButton()->click();
    world.enter(QStringLiteral("Kitchen"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return !world.items.app.sent.of(CommandTypes::COMM_AUDIO_BT_CHANGE_NAME).empty(); }));
    EXPECT_EQ(world.sent(CommandTypes::COMM_AUDIO_BT_CHANGE_NAME).at(0)["name"], "Kitchen");
    EXPECT_TRUE(dialog->nameButton()->label()->text().contains(QStringLiteral("Hall speakers")));

    // The row and the check box send the same command. As no report comes between the two presses,
    // the second asks for secure 0 again and not for the reverse of the first. The PIN sent is the
    // reported one.
    for (QAbstractButton* press : std::initializer_list<QAbstractButton*>{
             dialog->withoutPinButton(), dialog->withoutPinCheck()}) {
        // A click on a check box normally flips its tick at once, so the dialog has to hold the
        // tick back until a report confirms the change.
        press->click();
        const std::vector<Json> sent = world.sent(CommandTypes::COMM_AUDIO_BT_CHANGE_PIN);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["pin"], "123456");
        EXPECT_EQ(sent[0]["secure"], 0);
        EXPECT_FALSE(dialog->withoutPinCheck()->isChecked()) << "the tick waits for the report";
    }

    // Buttons and rows follow the order of the reported devices, so index 1 is Tablet at AA:02.
    dialog->deleteButtons().at(1)->click();
    auto* confirm = test::waitShown<ConfirmationDialog>();
    ASSERT_NE(confirm, nullptr);
    test::expectShows(confirm, QStringLiteral("Are you sure to delete?"));
    // The button is found by its text, which has to be the English one because this world runs in
    // English.
    for (QPushButton* button : confirm->findChildren<QPushButton*>())
        if (button->text() == uiText(AppLocalizations(Language::English).ok())) button->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return !world.items.app.sent.of(CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE).empty();
    }));
    EXPECT_EQ(world.sent(CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE).at(0)["address"], "AA:02");
    EXPECT_EQ(dialog->deviceRows().size(), 2u);

    dialog->deviceRows().at(0)->click();
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), QStringLiteral("Select sound area"));
    // Two players give three areas: A, B and both. Entry 1 is B, so the command below moves Phone
    // from source 0 to source 1.
    ASSERT_EQ(picker->entries().size(), 3u);
    picker->entries()[1]->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return !world.items.app.sent.of(CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE).empty();
    }));
    const Json moved = world.sent(CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE).at(0);
    EXPECT_EQ(moved["address"], "AA:01");
    EXPECT_EQ(moved["source"], 1);
}

TEST(BluetoothSettings, Screenshots) {
    BluetoothWorld world;
    test::ScreenshotGallery::shootDialog(
        "music-bluetooth-settings", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // Set before the dialog is built, as the checks below expect its texts in the language
            // of this picture.
            world.language = texts.language();
            DialogRoute::open(window, new BluetoothConfigDialog(world.player, world.context));
            world.report(kBluetoothConfig);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const bool persian = texts.language() == Language::Persian;
            test::expectHeader(shown, texts,
                               persian ? QStringLiteral("تنظیمات بلوتوث")
                                       : QStringLiteral("Bluetooth Settings"));
            test::expectShows(shown, persian ? QStringLiteral("لیست دستگاه های متصل شده")
                                             : QStringLiteral("List of connected devices"));
            test::expectShows(shown,
                              persian ? QStringLiteral("بدون رمز") : QStringLiteral("Ithout Pin"));
            test::expectShows(shown, std::string_view("Phone"));
            auto* dialog = qobject_cast<BluetoothConfigDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            // The text starts with a Unicode direction mark: U+2067 isolates a right-to-left line,
            // U+2066 a left-to-right one. It keeps digits and Latin names from reordering the line
            // around them.
            EXPECT_EQ(dialog->pinButton()->label()->text().front().unicode(),
                      persian ? 0x2067 : 0x2066)
                << "the whole line in its language's direction";
            // Tablet's area, source 2. The joined name is the same in both languages.
            test::expectShows(shown, std::string_view("A و B"));
            test::expectReadable(shown);
        });
}

} // namespace
} // namespace halvoro
