// The alarm panel, scene, signal, call, SMS and virtual-SIM dialogs in Persian, English and
// Arabic.
#include "../../uikit/ScreenshotGallery.h"
#include "EntryDialogWorld.h"
#include "core/model/User.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/ThenCall.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/actions/ThenSecurity.h"
#include "core/model/scenario/program/actions/ThenSignal.h"
#include "core/model/scenario/program/actions/ThenSms.h"
#include "core/model/scenario/program/actions/ThenVirtualSim.h"
#include "core/model/scenario/program/conditions/SecurityCondition.h"
#include "ui/scenario/program/actions/ThenSignalDialog.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;

// Takes a picture of each action dialog in three languages and checks its header and a body text.
// Each row of the table gives a picture name, a factory for the record and the expected texts. The
// test fills one shared building world, then lets the gallery open the dialog once per language
// and inspect what is shown. Two further parts follow the table: a pixel check on the signal
// dialog and the pictures of the security condition dialog, which is not an action.
struct ActionShot {
    const char* name;
    // A factory rather than a record, so that each language starts from fresh values: a dialog may
    // write into its record as soon as it opens.
    std::function<std::unique_ptr<Then>()> action;
    // The title in fa, en and ar, and a text the body shows in every language.
    std::array<const char*, 3> titles;
    const char* shows;
};

// Gives the index into `titles`, so the order fa, en, ar must match there. Any language other than
// Persian and English lands on 2.
std::size_t shotLanguage(Language language) {
    return language == Language::Persian ? 0 : language == Language::English ? 1 : 2;
}

TEST(ActionDialogScreenshots, EveryDialogInThreeLanguages) {
    EntryDialogWorld world;
    // The scene action's record is left at its defaults, so "Morning" can only come from the
    // building's list. It has to be there before the dialogs are built.
    auto scene = std::make_shared<Scenario>(Language::English);
    scene->id = "s1";
    scene->name = "Morning";
    world.building().scenarios.push_back(scene);
    auto sara = std::make_shared<User>();
    // The same id as in the SMS record below; the dialog finds the name "Sara" through it.
    sara->id = 903;
    sara->name = "Sara";
    sara->title = "Sara";
    world.building().users.push_back(sara);
    auto program = std::make_shared<SmartScenario>();
    program->name = "Night";
    // The virtual-SIM shot expects "security item activated", which fits this trigger on the
    // fixture's security item. The program therefore goes along to every dialog of the table.
    auto trigger = std::make_unique<SecurityCondition>();
    trigger->id = EntryDialogWorld::idOf(ItemTypes::security);
    program->triggers.push_back(std::move(trigger));
    program->thenList.push_back(std::make_unique<ThenVirtualSim>());

    const auto security = [] {
        auto record = std::make_unique<ThenSecurity>();
        record->mode = ThenSecurity::kSiren;
        return record;
    };
    const auto sms = [] {
        auto record = std::make_unique<ThenSms>();
        record->message = "سلام";
        // Both a user and a number are set, since an SMS record can hold the two side by side.
        record->id = 903;
        record->number = "09121234567";
        return record;
    };
    const ActionShot shots[] = {
        {"program-security-action",
         security,
         {"امنیت", "Security", "الأمان"},
         "Security horn be activated"},
        {"program-scene-action",
         [] { return std::make_unique<ThenScenario>(); },
         {"اجرای سناریو", "Scenario executation", "تنفيذ السيناريو"},
         "Morning"},
        {"program-signal-action",
         [] { return std::make_unique<ThenSignal>(); },
         {"ارسال سیگنال", "Then Signal", "Then Signal"},
         "هشدار"},
        {"program-call-action",
         [] { return std::make_unique<ThenCall>(); },
         {"تماس", "Call", "اتصال"},
         "gsmModule item"},
        {"program-sms-action", sms, {"ارسال پیامک", "Send SMS", "Send SMS"}, "Sara"},
        {"program-virtual-sim-action",
         [] { return std::make_unique<ThenVirtualSim>(); },
         {"ارسال با سیمکارت مجازی", "ارسال با سیمکارت مجازی", "ارسال با سیمکارت مجازی"},
         "security item activated"},
    };
    // Owns the records for as long as the dialogs may refer to them. The vector may grow while a
    // dialog is open, but the records stay where they are because it holds pointers.
    std::vector<std::unique_ptr<Then>> records;
    for (const ActionShot& shot : shots) {
        const QStringList written = test::ScreenshotGallery::shootDialog(
            QString::fromLatin1(shot.name), {1280, 800},
            [&](const AppLocalizations& texts, QWidget* window) {
                // Set before the dialog is built, so that its texts come out in the language
                // `texts` is then used to check.
                world.application().language() = texts.language();
                records.push_back(shot.action());
                DialogRoute::open(
                    window,
                    thenDialog(*records.back(), {world.context, world.buildingPtr(), program}));
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts,
                                   QString::fromUtf8(shot.titles[shotLanguage(texts.language())]));
                // The header is checked in all three runs, the body text in the English one alone,
                // so `shows` may hold English wording such as "Security horn be activated".
                if (texts.language() == Language::English)
                    test::expectShows(shown, QString::fromUtf8(shot.shows));
                // A recipient named in Latin letters stands where the line starts.
                for (QWidget* name : test::widgetsShowing(shown, QStringLiteral("Sara")))
                    if (auto* label = qobject_cast<QLabel*>(name)) {
                        // Qt swaps left and right in a right-to-left layout unless AlignAbsolute
                        // is set. The flag is part of the horizontal mask, so it has to be in the
                        // expected value too. Dialogs without "Sara" give an empty loop.
                        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                                  Qt::AlignAbsolute |
                                      (texts.language() == Language::English ? Qt::AlignLeft
                                                                             : Qt::AlignRight))
                            << shot.name;
                    }
            });
        EXPECT_EQ(written.size(), 3);
    }

    // The signal's chosen status is washed, not filled with another colour.
    {
        ThenSignal record;
        // Declared after the record, so the dialog goes first when the block ends and never
        // outlives the record it edits.
        test::OpenedEntry opened(world);
        auto* dialog = opened.action<ThenSignalDialog>(record);
        ASSERT_TRUE(dialog);
        QPushButton* success = dialog->statusButton(0);
        const QImage shot = dialog->grab().toImage();
        // Samples three pixels below the button's top edge, halfway across, to stay clear of the
        // label. mapTo is needed because the picture is of the whole dialog. Lightness runs from 0
        // to 255, so a value under 128 means the dark background still dominates.
        const QColor middle =
            shot.pixelColor(success->mapTo(dialog, QPoint(success->width() / 2, 3)));
        EXPECT_LT(middle.lightness(), 128) << middle.name().toStdString();
    }

    std::vector<std::unique_ptr<SecurityCondition>> conditions;
    test::ScreenshotGallery::shootDialog(
        "program-security-condition", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.application().language() = texts.language();
            conditions.push_back(std::make_unique<SecurityCondition>());
            // Opened as a trigger, with no callback, because the pictures never press done.
            DialogRoute::open(window, conditionDialog(*conditions.back(),
                                                      {world.context, world.buildingPtr(), true}));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const char* titles[] = {"وضعیت دزدگیر", "Security status", "حالة الأمان"};
            test::expectHeader(shown, texts,
                               QString::fromUtf8(titles[shotLanguage(texts.language())]));
        });
}

} // namespace
} // namespace halvoro
