/*
 * Takes pictures of the remote editor and the dialogs around it in several languages and checks
 * what each picture shows. A test hands the gallery two callbacks: the first opens a dialog over
 * the window it is given, the second examines the dialog that came up. RemoteEditorWorld supplies
 * the building, the item, the server and the screens they open with. Records that a dialog works
 * on are held outside the callbacks, so they last through the whole series. The number of files
 * written shows at the end that no picture was left out.
 */
#include "RemoteEditorWorld.h"
#include "ui/remote/IRRowSettingDialog.h"
#include "ui/remote/IconSelectorDialog.h"
#include "ui/remote/RemoteLayoutSelectorDialog.h"
#include "ui/remote/RemoteNameDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLineEdit>

namespace halvoro {
namespace {

using test::RemoteEditorWorld;

// Picks the wording expected for the language of the shot. The calls here pass the English wording
// for Arabic as well, so an Arabic screen is expected to show the English text.
QString editorTextIn(const AppLocalizations& texts, const char* persian, const char* english,
                     const char* arabic) {
    return textIn(texts.language(), persian, english, arabic);
}

// Rows of every alignment a user meets first: power at the start, volume and the navigator in
// the middle, on and off across the row.
std::vector<URRow> editorSampleRows() {
    URRow power{.align = URRowAlign::start, .layouts = {URLayout::fromType(URLayouts::Power)}};
    URRow middle{.align = URRowAlign::center,
                 .layouts = {URLayout::fromType(URLayouts::Volume),
                             URLayout::fromType(URLayouts::Navigator)}};
    URRow onOff{.align = URRowAlign::center, .layouts = {URLayout::fromType(URLayouts::OnOff)}};
    // The order matters to the callers: the row settings take index 1, the centred row with two
    // layouts, and the editor drops the last row.
    return {power, middle, onOff};
}

// GoogleTest builds a new fixture for each test, and with it a new world, so a list loaded or a
// remote opened in one test does not reach the next.
class RemoteEditorScreenshots : public ::testing::Test, public RemoteEditorWorld {};

TEST_F(RemoteEditorScreenshots, TheEditorWithABrandAndRows) {
    // A failed ASSERT inside a helper leaves just that helper. The wrapper stops the test too,
    // which would otherwise go on without a list.
    ASSERT_NO_FATAL_FAILURE(loadList());
    // Holds the remote of each shot until the whole series is done.
    std::vector<std::shared_ptr<URRemote>> remotes;
    const QStringList written = test::ScreenshotGallery::shootDialog(
        "remote-editor", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* shotWindow) {
            // Set before the editor opens: it is opened through the world's screens and is not
            // handed the shot's language here, yet the checks expect its texts in that language.
            language = texts.language();
            auto remote = test::newRemote("Living TV");
            remote->frameId = 77;
            remote->brand = "Sony";
            remote->frameName = "RM-ED";
            remote->rows = editorSampleRows();
            // Two rows leave "Add row" in view.
            remote->rows.pop_back();
            remotes.push_back(remote);
            openRemoteEditor(screens, buildingPtr(), item(), remote, true, shotWindow);
            // Sent after the editor has been opened, so that it is there to take the answer: an ok
            // with an empty button list.
            server().reply(R"({"msg":"ok","buttons":[]})");
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const QString layers = editorTextIn(texts, "لایه ها", "Layers", "Layers");
            test::expectHeader(shown, texts,
                               editorTextIn(texts, "ویرایش ریموت", "Edit remote", "Edit remote"));
            // Brand and frame name are shown as one text: "Sony" and "RM-ED" become "Sony -
            // RM-ED".
            test::expectShows(shown, QStringLiteral("Sony - RM-ED"));
            test::expectShows(shown, QStringLiteral("Living TV"));
            test::expectShows(shown, QStringLiteral("Hall"));
            test::expectShows(shown, layers);
            test::expectShows(shown, editorTextIn(texts, "افزودن سطر", "Add row", "Add row"));
            auto* editor = dynamic_cast<URRemoteEditDialog*>(shown);
            // Inside a callback a failed ASSERT returns from the callback alone. The test is
            // marked as failed, but the remaining languages are still shot.
            ASSERT_TRUE(editor);
            ASSERT_EQ(editor->rows().size(), 2u);
            // The region's label leads its line; the power row starts where lines start.
            test::expectLeading(
                shown,
                test::shownWith(
                    shown, editorTextIn(texts, "انتخاب ناحیه", "Select Region", "Select Region") +
                               QStringLiteral(" : ")),
                texts);
            // The row's card holds other buttons beside the layout's keys. A key is known by its
            // keyPosition property, as reading a property that was not set gives an invalid value.
            auto keys = editor->rows()[0].card->findChildren<QAbstractButton*>();
            const auto power = std::find_if(keys.begin(), keys.end(), [](auto* key) {
                return key->property("keyPosition").isValid();
            });
            ASSERT_NE(power, keys.end());
            test::expectLeading(editor->rows()[0].card, *power, texts);
            test::expectReadable(shown);
        });
    // One picture for each of the three languages.
    EXPECT_EQ(written.size(), 3);
}

TEST_F(RemoteEditorScreenshots, TheRowSettings) {
    // The dialog is given a reference to its row. With the rows on the heap, a growing vector
    // moves the pointers and not the rows, so their addresses hold through the series.
    std::vector<std::unique_ptr<URRow>> rows;
    // The chosen toggle's red fill, in both themes.
    const QStringList written = test::ScreenshotGallery::shootDialogThemes(
        "remote-row-settings", {1280, 800},
        [&](const AppLocalizations& texts, const ThemeColors& colors, QWidget* shotWindow) {
            // The centred row with volume and navigator: hence the second toggle is selected below
            // and there are two delete buttons, one per layout.
            rows.push_back(std::make_unique<URRow>(editorSampleRows()[1]));
            DialogRoute::open(shotWindow,
                              new IRRowSettingDialog(*rows.back(), {}, colors, texts.language()));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts,
                               editorTextIn(texts, "تنظیمات سطر", "Row settings", "Row settings"));
            auto* dialog = dynamic_cast<IRRowSettingDialog*>(shown);
            ASSERT_TRUE(dialog);
            // Right to left in every language, the centre chosen.
            EXPECT_GT(dialog->toggles()[0]->mapToGlobal(QPoint()).x(),
                      dialog->toggles()[3]->mapToGlobal(QPoint()).x());
            EXPECT_TRUE(dialog->isSelected()[1]);
            test::expectShows(shown, editorTextIn(texts, "راست", "right", "right"));
            test::expectShows(shown, editorTextIn(texts, "لایه ها", "Layers", "Layers"));
            ASSERT_EQ(dialog->deleteButtons().size(), 2u);
            // Each button's centre is converted to the dialog's coordinates before it is compared
            // with the dialog's area, as the buttons sit in nested widgets with coordinates of
            // their own.
            for (auto* remove : dialog->deleteButtons())
                EXPECT_TRUE(shown->rect().contains(remove->mapTo(shown, remove->rect().center())))
                    << "the delete control is out of view";
            // The toggles are this dialog's own colours; the groups are drawn as the control screen
            // draws them.
            test::expectReadable(dialog->toggles()[0]->parentWidget());
        });
    // Three languages in two themes.
    EXPECT_EQ(written.size(), 6);
}

TEST_F(RemoteEditorScreenshots, TheNameIconAndLayoutPickers) {
    // make builds a new dialog for each shot, and the two texts are the headers expected. The name
    // dialog takes its title from the caller, so its case expects the same Persian header in every
    // language.
    const struct {
        const char* name;
        std::function<QWidget*(Language)> make;
        const char* persian;
        const char* english;
    } cases[] = {
        {"remote-name",
         [](Language) {
             return new RemoteNameDialog(QStringLiteral("تلویزیون"), QStringLiteral("نام ریموت"),
                                         {}, test::darkColors());
         },
         "نام ریموت", "نام ریموت"},
        {"remote-icons",
         [this](Language shownIn) {
             return new IconSelectorDialog(item(), {}, test::darkColors(), shownIn);
         },
         "انتخاب آیکن", "Select icon"},
        {"remote-layouts",
         [this](Language shownIn) {
             return new RemoteLayoutSelectorDialog(item(), 12, {}, test::darkColors(), shownIn);
         },
         "انتخاب لایه", "Select layer"},
    };
    for (const auto& c : cases) {
        // Names the case in failure messages, as the three share the checks below.
        SCOPED_TRACE(c.name);
        const QStringList written = test::ScreenshotGallery::shootDialog(
            c.name, {1280, 800},
            [&](const AppLocalizations& texts, QWidget* shotWindow) {
                DialogRoute::open(shotWindow, c.make(texts.language()));
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts,
                                   editorTextIn(texts, c.persian, c.english, c.english));
                test::expectReadable(shown);
            });
        EXPECT_EQ(written.size(), 3);
    }
}

} // namespace
} // namespace halvoro
