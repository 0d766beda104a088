// The music action, remote action and remote key trigger dialogs in Persian, English and Arabic.
#include "../../uikit/ScreenshotGallery.h"
#include "MusicRemoteWorlds.h"
#include "core/model/scenario/program/actions/ThenMusic.h"
#include "core/model/scenario/program/actions/ThenRemote.h"
#include "core/model/scenario/program/conditions/RemoteCondition.h"
#include "ui/scenario/program/actions/MusicThenDialog.h"
#include "ui/scenario/program/actions/RemoteThenDialog.h"
#include "ui/scenario/program/conditions/RemoteConditionDialog.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Whether the arrow drawn on `button` points right: its head, where its ink gathers, is in its
// right half.
bool arrowPointsRight(const QAbstractButton& button) {
    // The icon is drawn at the size the button shows it, and every pixel's alpha goes to the half
    // it lies in. A 24 pixel wide picture gives columns 0 to 11 to the left and 12 to 23 to the
    // right.
    const QImage picture = button.icon().pixmap(button.iconSize()).toImage();
    double left = 0;
    double right = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            (x < picture.width() / 2 ? left : right) += qAlpha(picture.pixel(x, y));
    // An even split, or a picture without ink, counts as not pointing right.
    return right > left;
}

// The text of `texts`' language among the Persian, English and Arabic ones.
QString inLanguageOf(const AppLocalizations& texts, const char* fa, const char* en,
                     const char* ar) {
    // A language that is neither Persian nor English gets the Arabic text, so a fourth language
    // would need its own branch here.
    const Language language = texts.language();
    return QString::fromUtf8(language == Language::Persian   ? fa
                             : language == Language::English ? en
                                                             : ar);
}

TEST(MusicRemoteScreenshots, TheMusicListInThreeLanguages) {
    test::MusicWorld world;
    // The dialogs work on these records by reference, so the records must outlive the callback
    // that opens them. Holding them by pointer keeps each one in place while the vector grows.
    std::vector<std::unique_ptr<ThenMusic>> records;
    // The first callback opens the dialog for one language, the second checks what that language
    // shows.
    const QStringList written = test::ScreenshotGallery::shootDialog(
        "program-music-action", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // The application's language is set before the dialog is built, so that its texts come
            // out in the language being shot.
            world.application().language() = texts.language();
            records.push_back(std::make_unique<ThenMusic>());
            DialogRoute::open(window,
                              thenDialog(*records.back(), {world.context, world.buildingPtr()}));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, inLanguageOf(texts, "موزیک", "Music", "الموسيقى"));
            auto* dialog = qobject_cast<MusicThenDialog*>(shown);
            // An ASSERT inside the callback leaves only the callback. It still has to come before
            // the lines that use the pointer or index the list.
            ASSERT_TRUE(dialog);
            ASSERT_EQ(dialog->players().size(), 2u);
            test::expectShows(shown, QStringLiteral("Terrace"));
            // One column: the second player under the first, as wide.
            EXPECT_GT(dialog->players()[1]->y(), dialog->players()[0]->y());
            EXPECT_EQ(dialog->players()[1]->width(), dialog->players()[0]->width());
        });
    // One picture for each of the three languages.
    EXPECT_EQ(written.size(), 3);
}

TEST(MusicRemoteScreenshots, TheRemoteKeysWithAKeyChosenInThreeLanguages) {
    test::RemotesWorld world;
    std::vector<std::unique_ptr<ThenRemote>> records;
    const QStringList written = test::ScreenshotGallery::shootDialog(
        "program-remote-action", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.application().language() = texts.language();
            records.push_back(std::make_unique<ThenRemote>());
            // The key is chosen before the dialog opens, so the footer has a choice to show at
            // once. The last argument makes it a long press, which the footer text checked below
            // names.
            records.back()->chooseKey(world.tv, world.power(), true);
            DialogRoute::open(window,
                              thenDialog(*records.back(), {world.context, world.buildingPtr()}));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("TV"));
            auto* dialog = qobject_cast<RemoteThenDialog*>(shown);
            ASSERT_TRUE(dialog);
            // The wording is compared after withoutMarks(), while the direction check below reads
            // the footer's raw text.
            EXPECT_EQ(test::withoutMarks(dialog->footer()->text()),
                      QStringLiteral("Power ") +
                          inLanguageOf(texts, "در حالت فشار طولانی انتخاب شد",
                                       "selected in long press mode", "تم اختياره بالضغط الطويل"));
            // The key's Latin name reads first: at the right of a right-to-left line.
            const QString phrase = inLanguageOf(texts, "انتخاب", "selected", "تم");
            // Qt takes a string's direction from its first strong character. The visible text
            // starts with the Latin "Power", so in Persian and Arabic something right-to-left has
            // to stand ahead of it for this to hold.
            EXPECT_EQ(dialog->footer()->text().isRightToLeft(),
                      texts.language() != Language::English);
            // In English the key's name is drawn left of the phrase; in the other two languages
            // the order on screen is the reverse, although the string order is the same.
            if (texts.language() == Language::English)
                test::expectDrawnLeftOf(dialog->footer(), QStringLiteral("Power"), phrase);
            else
                test::expectDrawnLeftOf(dialog->footer(), phrase, QStringLiteral("Power"));
            // The remote's groups as the control screen draws them.
            ASSERT_EQ(dialog->keys().size(), 3u);
            test::expectShows(shown, QStringLiteral("VOL"));
            // A start-aligned row: the Power group leads the line.
            test::expectBefore(dialog->keys()[0], dialog->keys()[1], texts);
            // Back points to where the line starts, as the app's other back arrows.
            EXPECT_EQ(arrowPointsRight(*dialog->backButton()),
                      texts.language() != Language::English);
            // With a key already chosen, done is offered as soon as the dialog opens.
            EXPECT_FALSE(dialog->doneButton()->isHidden());
        });
    EXPECT_EQ(written.size(), 3);
}

TEST(MusicRemoteScreenshots, TheRemoteKeyTriggerWaitingInThreeLanguages) {
    test::EntryDialogWorld world;
    std::vector<std::unique_ptr<RemoteCondition>> records;
    const QStringList written = test::ScreenshotGallery::shootDialog(
        "program-remote-condition", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.application().language() = texts.language();
            records.push_back(std::make_unique<RemoteCondition>());
            // The final true opens the condition as a trigger, the same flag the program editor
            // passes for its trigger section.
            DialogRoute::open(window, conditionDialog(*records.back(),
                                                      {world.context, world.buildingPtr(), true}));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, inLanguageOf(texts, "ریموت", "Remote", "جهاز التحكم"));
            auto* dialog = qobject_cast<RemoteConditionDialog*>(shown);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->prompt()->text(),
                      inLanguageOf(texts, "کلید ریموت را فشار دهید", "press remote key",
                                   "اضغط زر جهاز التحكم"));
            EXPECT_TRUE(dialog->progress()->isVisible());
            // Widget y grows downwards, so a larger y means lower on the dialog.
            EXPECT_GT(dialog->progress()->y(), dialog->prompt()->y()) << "under the text";
        });
    EXPECT_EQ(written.size(), 3);
}

} // namespace
} // namespace halvoro
