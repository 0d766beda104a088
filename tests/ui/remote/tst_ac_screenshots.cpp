/*
 * Renders the air-conditioner page and its edit dialog for the screenshot gallery and checks the
 * layout of each rendering. pageOf() hands the gallery a maker, which the gallery calls with texts
 * and a theme; the maker sets the world's language and colours before it builds the dialog. A
 * checking function then receives the finished widget and the same texts, so order checks can
 * follow the reading direction. The panel is the exception, since its parts must run left to right
 * in whichever language is used.
 */
#include "AcPageWorld.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/ac/ACEditDialog.h"
#include "ui/remote/ac/ACGlyphs.h"
#include "ui/remote/ac/ACLCDView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::brandAc;
using test::brandRecord;
using test::learnedAc;

class AcScreenshots : public ::testing::Test, protected test::AcPageWorld {
protected:
    // The page of `remote` in the gallery's language and theme, with the board's report `ac`
    // taken.
    test::ScreenshotGallery::ThemedMaker pageOf(const URRemote& remote, Json ac = Json()) {
        // Remote and report are captured by value, because the gallery calls the maker after
        // pageOf() has returned.
        return [this, remote, ac](const AppLocalizations& texts,
                                  const ThemeColors& theme) -> QWidget* {
            // Both must be set before the dialog is constructed, as it is built through the
            // world's screens.
            language = texts.language();
            colors = theme;
            auto* shown =
                new ACDialog(screens, buildingPtr(), item(), std::make_shared<URRemote>(remote));
            // Feeds the report straight to the page, without going through an item update. A null
            // report leaves the page in its opening state.
            if (!ac.is_null()) shown->takeReportedState(ac);
            return shown;
        };
    }
    static void expectPanelLeftToRight(ACDialog* page) {
        const ACLCDView* panel = page->panel();
        ASSERT_NE(panel, nullptr);
        // Positions are mapped to the panel, since the parts may sit in different parent widgets
        // and their own x values would not compare.
        const auto x = [panel](const QWidget* part) { return part->mapTo(panel, QPoint()).x(); };
        EXPECT_LT(x(panel->modeGlyphs()[0]), x(panel->modeAuto()));
        EXPECT_LT(x(panel->fanItems()[0]), x(panel->fanItems()[3]));
        EXPECT_LT(x(panel->setTemperature()), x(panel->swingColumn()));
    }
};

TEST_F(AcScreenshots, SingleModePage) {
    item()->temperature = 27;
    // Mode 4 and 24 °C with "on" false give the switched-off rendering. The null report beside it
    // gives the one that is on, at the remote's 16 °C.
    const Json reportedOff{{"valid", true}, {"temp", 24}, {"mode", 4}, {"fan", 1}, {"on", false}};
    for (const auto& [name, ac] : {std::pair{"on", Json()}, std::pair{"off", reportedOff}}) {
        test::ScreenshotGallery::shootThemes(
            QStringLiteral("ac-page-single-%1").arg(QString::fromLatin1(name)), {1000, 600},
            pageOf(learnedAc(), ac),
            [off = !ac.is_null()](QWidget* shown, const AppLocalizations& texts) {
                auto* page = static_cast<ACDialog*>(shown);
                test::expectShows(page, std::string_view("Cooler"));
                test::expectShows(page, std::string_view("Temp"));
                // The rows in the reading direction: 4 3 2 1 read from its start.
                test::expectBefore(page->numberButton(4), page->numberButton(1), texts);
                test::expectBefore(page->numberButton(8), page->numberButton(5), texts);
                test::expectBefore(page->minusButton(), page->powerButton(), texts);
                test::expectBefore(page->panel(), page->powerButton(), texts);
                expectPanelLeftToRight(page);
                EXPECT_EQ(page->panel()->setTemperature()->text(),
                          off ? QStringLiteral("OFF") : QStringLiteral("16"));
                // The room temperature comes from the item, not from the report, so it shows
                // whether the unit is on or off.
                EXPECT_EQ(page->panel()->roomTemperature()->text(), QStringLiteral("27°c"));
                EXPECT_EQ(page->panel()->swingColumn()->isVisible(), !off);
            });
    }
}

TEST_F(AcScreenshots, MultiModePage) {
    // Power is skipped, so "t_h_2_24" sets the opening state: swing on, heat, fan two, 24 °C. The
    // lit swing glyph, the heat glyph and the 24 checked below all follow from that name.
    const URRemote split = brandAc(
        {brandRecord("Power", 90), brandRecord("t_h_2_24", 240), brandRecord("f_c_a_16", 160)});
    // The page lays itself out by its shape: 1000 by 600 puts panel and buttons side by side, 480
    // by 900 puts them one above the other.
    for (const auto& [name, size] :
         {std::pair{"landscape", QSize(1000, 600)}, std::pair{"portrait", QSize(480, 900)}}) {
        test::ScreenshotGallery::shootThemes(
            QStringLiteral("ac-page-multi-%1").arg(QString::fromLatin1(name)), size, pageOf(split),
            [portrait = size.height() > size.width()](QWidget* shown,
                                                      const AppLocalizations& texts) {
                auto* page = static_cast<ACDialog*>(shown);
                for (const char* word : {"Temp", "Mode", "Swing", "Fan"})
                    test::expectShows(page->modeButton()->parentWidget(), std::string_view(word));
                test::expectBefore(page->modeButton(), page->fanButton(), texts);
                EXPECT_EQ(page->panel()->setTemperature()->text(), QStringLiteral("24"));
                EXPECT_TRUE(page->panel()->swingGlyph()->property("lit").toBool());
                EXPECT_TRUE(page->panel()->modeGlyphs()[3]->property("lit").toBool()) << "heat";
                expectPanelLeftToRight(page);
                // Both rectangles are brought into the page's coordinates, as otherwise their
                // edges could not be compared.
                const QRect panel(page->panel()->mapTo(page, QPoint()), page->panel()->size());
                const QRect mode(page->modeButton()->mapTo(page, QPoint()),
                                 page->modeButton()->size());
                // Side by side is accepted in either order, because the reading direction decides
                // which part comes first.
                if (portrait)
                    EXPECT_LT(panel.bottom(), mode.top()) << "one above the other";
                else
                    EXPECT_TRUE(panel.right() < mode.left() || mode.right() < panel.left())
                        << "side by side";
            });
    }
}

TEST_F(AcScreenshots, WrongFormatPage) {
    // A Power record alone holds no mode or temperature, so the page has no state to open with and
    // shows the notice instead.
    test::ScreenshotGallery::shootThemes(
        QStringLiteral("ac-page-wrong-format"), {1000, 600},
        pageOf(brandAc({brandRecord("Power", 90)})), [](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, std::string_view(ACDialog::kWrongFormat));
        });
}

TEST_F(AcScreenshots, EditDialog) {
    auto remote = listed(learnedAc(), true);
    test::ScreenshotGallery::shootDialog(
        QStringLiteral("ac-edit"), {800, 600},
        [&](const AppLocalizations& texts, QWidget* window) {
            // Set before the dialog opens, for the same reason as in pageOf().
            language = texts.language();
            openAcEdit(screens, buildingPtr(), remote, window);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* dialog = static_cast<ACEditDialog*>(shown);
            const bool persian = texts.language() == Language::Persian;
            // The fixed words follow the language, while the remote's own name stays "Cooler" in
            // each of them.
            test::expectHeader(dialog, texts,
                               persian ? QStringLiteral("ویرایش Cooler")
                                       : QStringLiteral("Edit Cooler"));
            test::expectShows(dialog, std::string_view(persian ? "نام : Cooler" : "name : Cooler"));
            test::expectShows(dialog, std::string_view("Hall"));
            test::expectBefore(dialog->regionLabel(), dialog->regionButton(), texts);
            // The window is 800 wide, so this catches a dialog that stretches to fill it.
            EXPECT_LE(dialog->width(), 300);
        });
}

} // namespace
} // namespace halvoro
