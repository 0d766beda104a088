// Pictures of the remote list with its tiles, the item picker, the two add dialogs and the copy
// dialog in Persian, English and Arabic.
#include "RemoteListWorld.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/remote/AddRemoteDialogs.h"
#include "ui/remote/IRCopyRemoteDialog.h"
#include "ui/remote/RemotePickerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/uikit/ScreenshotGallery.h"

namespace halvoro {
namespace {

using test::RemoteListWorld;
using test::ScreenshotGallery;
using W = RemoteListWorld;

// The six remotes are chosen so that each dialog shows a different part of them. Four stand on the
// IR sender, one RF remote on the RF sender, and one points at an item that is gone. The list of
// the IR sender therefore shows 1, 2, 4 and 6, the choice without device only 5, and the copy
// dialog everything but the RF remote 3.
struct GalleryWorld : RemoteListWorld {
    GalleryWorld() {
        loadList({W::remote("1000001", kIrSender, "تلویزیون سالن"),
                  W::remote("1000002", kIrSender, "Projector"),
                  W::remote("1000003", kRfSender, "Gate", RemoteType::RF),
                  W::remote("1000004", kIrSender, "Radio"),
                  W::remote("1000005", kGoneItem, "Old fan"),
                  W::remote("1000006", kIrSender, "Soundbar")});
    }
    // Answers every request for the device kinds that waits.
    void answerDevices() {
        // The loop has no step of its own: a request for another endpoint is passed by hand, and
        // an answered one is replaced by the iterator that erase returns.
        for (auto request = server().waiting.begin(); request != server().waiting.end();) {
            if (request->endpoint != Urls::getIRDevices) {
                ++request;
                continue;
            }
            // The request is moved out before erase destroys its place in the list, and answered
            // only once it no longer waits there.
            auto answered = std::move(*request);
            request = server().waiting.erase(request);
            // Four kinds are sent, which is the count the picture of the IR add dialog expects.
            answered.answer(QByteArray(
                R"({"msg":"ok","devices":[{"id":1,"name":"TV"},{"id":9,"name":"کولر گازی"},)"
                R"({"id":3,"name":"Receiver"},{"id":5,"name":"Projector"}]})"));
        }
    }
};

TEST(Screenshots, RemoteListWithTilesAndPicker) {
    GalleryWorld world;
    ScreenshotGallery::shootDialog(
        "remote-list", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // The opener gets no texts, so the language goes into the world first. The same world
            // serves every picture, and without this line it would keep the language of the one
            // before.
            world.language = texts.language();
            openRemoteList(world.screens, world.building(), nullptr, window);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* dialog = shown->findChild<UniversalRemoteDialog*>();
            // A failed ASSERT returns from this lambda only, which is enough to keep the lines
            // below from using a null dialog.
            ASSERT_NE(dialog, nullptr);
            test::expectHeader(shown, texts);
            test::expectShows(shown, QStringLiteral("IR sender"));
            // The list opens on the IR sender: 1000003 belongs to the RF sender and 1000005 to no
            // item, so neither has a tile here.
            EXPECT_EQ(W::tileIds(*dialog->grid()),
                      (std::vector<std::string>{"1000001", "1000002", "1000004", "1000006"}));
            // Four columns put all four tiles on one line, so the first two can be compared by
            // reading order below.
            EXPECT_EQ(dialog->grid()->columns(), 4);
            // The first tile stands where a line starts.
            test::expectBefore(dialog->grid()->tiles().at(0), dialog->grid()->tiles().at(1), texts);
            test::expectBefore(dialog->titleArrow(), dialog->titleText(), texts);
            EXPECT_TRUE(dialog->addControl()->isVisibleTo(shown));
        });
    ScreenshotGallery::shootDialog(
        "remote-list-picker", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            openRemoteList(world.screens, world.building(), nullptr, window);
            // The title can be clicked only once the list is on the window, so the setup waits for
            // it before it opens the picker over it.
            auto* list = test::waitForDialogWidget<UniversalRemoteDialog>(window);
            ASSERT_NE(list, nullptr);
            list->titleControl()->click();
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* picker = shown->findChild<RemotePickerDialog*>();
            ASSERT_NE(picker, nullptr);
            // Only Persian has its own title here; Arabic shows the English one.
            test::expectHeader(shown, texts,
                               texts.language() == Language::Persian
                                   ? QString::fromUtf8("ریموت را انتخاب کنید")
                                   : QStringLiteral("Select remote"));
            // Both headings are expected in Persian whatever the language of the picture is.
            for (const char* text : {"ریموتهای معتبر", "ریموتهای بدون دستگاه"})
                test::expectShows(shown, QString::fromUtf8(text));
            // The names of the senders are data and stay untranslated. Store IR is offered
            // although the list was loaded with no remote for it.
            for (const char* text : {"IR sender", "RF sender", "Store IR"})
                test::expectShows(shown, QString::fromUtf8(text));
            test::expectReadable(shown);
        });
    ScreenshotGallery::shootDialog(
        "remote-list-picker-without-device", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            openRemoteList(world.screens, world.building(), nullptr, window);
            auto* list = test::waitForDialogWidget<UniversalRemoteDialog>(window);
            ASSERT_NE(list, nullptr);
            list->titleControl()->click();
            auto* picker = test::waitForDialogWidget<RemotePickerDialog>(window);
            ASSERT_NE(picker, nullptr);
            // This choice closes the picker and leads back to the list that was already open, now
            // filtered to the remotes without device.
            picker->withoutDeviceButton()->click();
            // Comparing with the old pointer shows that the same list came back and no second one
            // was opened. Clicking its title before that would hit a list still covered by the
            // picker.
            ASSERT_TRUE(test::waitUntil(
                [&] { return test::waitForDialogWidget<UniversalRemoteDialog>(window) == list; }));
            // Only 1000005 was loaded with the item that is gone.
            EXPECT_EQ(W::tileIds(*list->grid()), std::vector<std::string>{"1000005"});
            // The picker is opened a second time because the picture is of the picker after the
            // choice, not of the filtered list.
            list->titleControl()->click();
        },
        // The remotes without device chosen, the current item still marked.
        [](QWidget* shown, const AppLocalizations&) {
            ASSERT_NE(shown->findChild<RemotePickerDialog*>(), nullptr);
            test::expectShows(shown, QString::fromUtf8("ریموتهای بدون دستگاه"));
            test::expectReadable(shown);
        });
}

TEST(Screenshots, AddRemoteDialogs) {
    GalleryWorld world;
    // Arabic takes the English text, since anything but Persian falls to the second one.
    const auto named = [](const AppLocalizations& texts, const char* persian, const char* english) {
        return texts.language() == Language::Persian ? QString::fromUtf8(persian)
                                                     : QString::fromUtf8(english);
    };
    ScreenshotGallery::shootDialog(
        "remote-add-ir", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            openDialog(window, new AddIRRemoteDialog(world.screens, {}), world.colors);
            // This has to follow openDialog, as it answers only requests that already wait. Left
            // out, the dialog would still be loading when the picture is checked.
            world.answerDevices();
        },
        [&named](QWidget* shown, const AppLocalizations& texts) {
            auto* add = shown->findChild<AddIRRemoteDialog*>();
            ASSERT_NE(add, nullptr);
            test::expectHeader(shown, texts, named(texts, "افزودن ریموت IR", "Add IR Remote"));
            test::expectShows(shown, named(texts, "افزودن ریموت خام", "Add raw remote"));
            test::expectShows(shown,
                              named(texts, "کپی از ریموت های موجود", "Copy from existing remotes"));
            test::expectShows(shown,
                              named(texts, "افزودن کولر گازی جدید", "Add new air conditioner"));
            test::expectShows(
                shown, named(texts, "یا انتخاب از ریموت های زیر", "or select from below remotes"));
            EXPECT_FALSE(add->loading());
            // The count is asserted before the indexes 0 to 3 are used below.
            ASSERT_EQ(add->kinds().size(), 4u);
            // Three columns on a window 500 or more wide.
            EXPECT_EQ(add->kinds()[0]->y(), add->kinds()[2]->y());
            // With three columns the kinds 0, 1 and 2 share the first line and kind 3 starts the
            // second, so its y is larger.
            EXPECT_LT(add->kinds()[2]->y(), add->kinds()[3]->y());
            test::expectBefore(add->kinds()[0], add->kinds()[1], texts);
        });
    ScreenshotGallery::shootDialog(
        "remote-add-rf", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            // A new draft is made for each picture, so nothing a dialog writes into it reaches the
            // next language.
            auto draft = std::make_shared<URRemote>(10, W::kRfSender, "New remote", 13);
            // The constructor is given no type, so the draft is made an RF remote before the
            // dialog receives it.
            draft->type = RemoteType::RF;
            openDialog(window, new AddRFRemoteDialog(world.screens, draft, {}, {}), world.colors);
        },
        [&named](QWidget* shown, const AppLocalizations& texts) {
            ASSERT_NE(shown->findChild<AddRFRemoteDialog*>(), nullptr);
            test::expectHeader(shown, texts, named(texts, "افزودن ریموت RF", "Add RF Remote"));
            test::expectShows(shown, named(texts, "یا انتخاب از ریموت های سرور",
                                           "or select from server remotes"));
            // The setup answers no request, unlike the one for the IR dialog, so these entries
            // must be there without its help.
            test::expectShows(shown, named(texts, "درب پارکینگ", "parking door"));
            test::expectShows(shown, named(texts, "لوستر", "chandelier"));
        });
    ScreenshotGallery::shootDialog(
        "remote-copy", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            // The copy is made for the Store IR sender, while the remotes on offer below come from
            // other senders.
            openRemoteCopy(world.screens, world.building(), world.sender(W::kStoreIr),
                           RemoteType::IR, window);
        },
        [&named](QWidget* shown, const AppLocalizations& texts) {
            auto* copy = shown->findChild<IRCopyRemoteDialog*>();
            ASSERT_NE(copy, nullptr);
            test::expectHeader(shown, texts, named(texts, "ریموت را انتخاب کنید", "Select remote"));
            // The type alone decides: the RF remote 1000003 is left out, but 1000005 is offered
            // although its item is gone, since its keys can still be copied.
            EXPECT_EQ(
                W::tileIds(*copy->grid()),
                (std::vector<std::string>{"1000001", "1000002", "1000004", "1000005", "1000006"}));
            // Two columns here against four in the remote list, on a window of the same size.
            EXPECT_EQ(copy->grid()->columns(), 2);
        });
}

} // namespace
} // namespace halvoro
