// A pixel strip's control dialog: what it shows for each type and mode, what each control sends
// the board, the programs page's flows, and the strip's messages of a program run or saved.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "../swl/ShownDialogs.h"
#include "core/model/items/pixel/Pixel.h"
#include "testkit/CapturedSnackbars.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/TappableView.h"
#include "ui/items/pixel/PixelDialog.h"
#include "ui/items/pixel/PixelView.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro {
namespace {

// What the dialog asked the program editor to open.
struct PixelEditorCall {
    // The program the dialog handed over, kept so a test can check its name, item and id as the
    // editor would have received them.
    std::shared_ptr<PixelProgram> program;
    // Called by a test to act as the editor after a save; no real editor opens here.
    std::function<void()> onSaved;
};

// Adds the pixel strip and a presenter whose help and editor callbacks only record what they were
// asked. The tests feed the strip its reports themselves, so a control's telegram changes nothing
// by way of the board until a test sends the answer.
struct PixelDialogWorld : test::ItemDialogWorld {
    std::shared_ptr<Pixel> pixel = items.item<Pixel>(ItemTypes::pixel);
    std::vector<PixelEditorCall> edited;
    std::vector<std::string> helpShown;

    // Each call makes a new presenter. Its callbacks hold this world's address, so the world has
    // to outlive the presenter and the dialogs opened through it. open() keeps the presenter for a
    // single statement, yet help and the editor must still work from the dialog afterwards.
    std::unique_ptr<ItemPresenter> presenter() {
        return makePixelPresenter(
            {.context = context,
             .showHelp = [this](const std::string& tag) { helpShown.push_back(tag); },
             .editProgram =
                 [this](const std::shared_ptr<Pixel>&, std::shared_ptr<PixelProgram> program,
                        QWidget*, std::function<void()> onSaved) {
                     edited.push_back({std::move(program), std::move(onSaved)});
                 }});
    }
    // Opened by a long press, as the tile opens it; what the opening sent is forgotten.
    PixelDialog* open(PixelType type) {
        // The type is set before the opening because the sliders and rows depend on it.
        pixel->type = type;
        presenter()->onLongClick(pixel, &over.window);
        // Reading the packets takes them away, so the request sent by the opening is not counted
        // by the next sentOne().
        packets();
        return test::waitShown<PixelDialog>();
    }
    // The one telegram sent since the last look.
    Json sentOne() {
        // Takes the packets, so a second call reports only what was sent in between. With none
        // sent the count check fails but the test goes on, and a null Json is returned instead of
        // reading the front of an empty list.
        const auto sent = packets();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Json() : sent.front();
    }
    // Looks without taking, so it can be polled in a wait and the telegram is still there for
    // sentOne() afterwards.
    bool sentSome() { return !items.app.sent.packets().empty(); }
    // Reports two programs, Sunset with id 345 at index 0 and Party with id 19 at index 1. Tests
    // address buttons and picker entries by these positions. The ids arrive as numbers, while
    // telegrams send them back as strings.
    void listPrograms() {
        pixel->onUpdateItem(Json{{"programs", Json::array({Json{{"id", 345}, {"name", "Sunset"}},
                                                           Json{{"id", 19}, {"name", "Party"}}})},
                                 {"done", 1}});
    }
};

// The pictures of the "Status" rows that show.
std::vector<ImagesList> pixelShownRowsOf(const PixelDialog& dialog) {
    std::vector<ImagesList> pictures;
    // isHidden() asks about the row itself. isVisible() would also be false for a row whose page
    // or dialog is not showing, and would drop rows that belong in the list.
    for (const ItemRow* row : dialog.rows())
        if (!row->isHidden()) pictures.push_back(row->picture());
    return pictures;
}

TEST(PixelDialog, EachTypeAndModeShowsItsSlidersAndRows) {
    using I = ImagesList;
    // The three SmartScenario rows are the default, first sensor and last sensor programs. In
    // program mode the rows are the same whichever type is tried.
    const std::vector<I> inProgram{I::Cancel, I::SmartScenario, I::SmartScenario, I::SmartScenario,
                                   I::Invisible};
    // Outside program mode the type decides the sliders: brightness for dim, three colours for
    // rgb, none for the other two. A relay also lacks the two motion rows. Program mode removes
    // the sliders, even for dim and rgb.
    const struct {
        PixelType type;
        bool programMode;
        bool brightness;
        std::size_t colourSliders;
        std::vector<I> rows;
    } cases[] = {
        {PixelType::dim,
         false,
         true,
         0,
         {I::Cancel, I::StairSpeed, I::Clock, I::Invisible, I::MotionOff, I::MotionOn}},
        {PixelType::rgb,
         false,
         false,
         3,
         {I::Cancel, I::StairSpeed, I::Clock, I::Invisible, I::MotionOff, I::MotionOn}},
        {PixelType::singleColor,
         false,
         false,
         0,
         {I::Cancel, I::StairSpeed, I::Clock, I::Invisible, I::MotionOff, I::MotionOn}},
        {PixelType::relay, false, false, 0, {I::Cancel, I::StairSpeed, I::Clock, I::Invisible}},
        {PixelType::dim, true, false, 0, inProgram},
        {PixelType::rgb, true, false, 0, inProgram},
        {PixelType::relay, true, false, 0, inProgram},
    };
    for (const auto& each : cases) {
        PixelDialogWorld world;
        // No effects keeps the effect row out of the expected lists, and off_br 10 is the value
        // read back from the dim strip's row further down.
        world.pixel->onUpdateItem(
            Json{{"programMode", each.programMode}, {"effectsCount", 0}, {"off_br", 10}});
        // The test owns the dialog. Declared after the world, it is destroyed before it, so the
        // dialog never outlives the strip and callbacks it uses.
        std::unique_ptr<PixelDialog> dialog(world.open(each.type));
        ASSERT_NE(dialog, nullptr);
        const StripLightFace& face = *dialog->face();
        // A face may have no brightness slider at all or a hidden one; the null test comes first
        // so that both count as not shown.
        const bool brightnessShown = face.brightness() && !face.brightness()->isHidden();
        std::size_t colourShown = 0;
        for (const QSlider* slider : face.colourSliders())
            colourShown += slider->isHidden() ? 0 : 1;
        const std::string trace =
            std::to_string(int(each.type)) + "/" + std::to_string(each.programMode);
        EXPECT_EQ(brightnessShown, each.brightness) << trace;
        EXPECT_EQ(colourShown, each.colourSliders) << trace;
        EXPECT_EQ(!dialog->programNote()->isHidden(), each.programMode) << trace;
        EXPECT_EQ(dialog->modeSwitch()->position(), each.programMode ? 1 : 0) << trace;
        // The comparison covers the order of the rows as well as which ones show.
        EXPECT_EQ(pixelShownRowsOf(*dialog), each.rows)
            << trace << ": no effect row without effects";
        if (each.type == PixelType::dim && !each.programMode) {
            // rows() includes hidden rows, so positions stay the same in both modes: 0 is Cancel,
            // 1 the effect, 2 to 4 the programs, 5 StairSpeed, 6 Clock, 7 Invisible and 8
            // MotionOff, which shows off_br as 10 percent.
            EXPECT_EQ(dialog->rows()[8]->text(), percentText(10)) << "a dim strip's absence";
        }
    }
}

TEST(PixelDialog, TheEffectRowShowsWithEffectsAndItsPickerListsThem) {
    PixelDialogWorld world;
    world.pixel->onUpdateItem(Json{{"effectsCount", 0}, {"effect", 1}});
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::dim));
    // The pointer is kept across the report below, as the row is there from the start and is only
    // hidden or shown.
    ItemRow* effect = dialog->rows()[1];
    EXPECT_TRUE(effect->isHidden()) << "no effects";
    world.pixel->onUpdateItem(Json{{"effectsCount", 5}});
    ASSERT_FALSE(effect->isHidden());
    EXPECT_EQ(effect->picture(), ImagesList::Effect);
    // Effects count from 0 in the strip and from 1 on screen, so effect 1 reads as number 2.
    EXPECT_EQ(effect->text(), QStringLiteral("افکت 2"));
    QTest::mouseClick(effect->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    QStringList labels;
    for (const PickerEntry* entry : picker->entries())
        labels << entry->label()->text();
    EXPECT_EQ(labels, QStringList({"افکت 1", "افکت 2", "افکت 3", "افکت 4", "افکت 5"}));
    // The fifth entry, labelled 5, has index 4, and that index is what the telegram below must
    // carry.
    QTest::mouseClick(picker->entries()[4], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.sentSome(); }));
    const Json sent = world.sentOne();
    EXPECT_EQ(sent["com"], 1) << "the strip's settings";
    EXPECT_EQ(sent["effect"], 4);
}

TEST(PixelDialog, ABrightnessAboveOneHundredShowsAtTheEndAndTheSliderSendsOnRelease) {
    PixelDialogWorld world;
    // 150 lies beyond the slider's end, so the slider rests at 100 while the text keeps the
    // reported value.
    world.pixel->onUpdateItem(Json{{"st", 0}, {"br", 150}});
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::dim));
    QSlider* slider = dialog->face()->brightness();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(dialog->face()->brightnessText()->text(), "150");
    // setSliderDown() makes Qt emit the pressed and released signals, so these calls play a drag
    // without mouse positions: press, move to 40, release.
    slider->setSliderDown(true);
    slider->setValue(40);
    EXPECT_EQ(world.pixel->br, 40) << "the strip shows the brightness while it is chosen";
    EXPECT_EQ(dialog->face()->brightnessText()->text(), "40");
    EXPECT_TRUE(world.packets().empty()) << "nothing while it moves";
    slider->setSliderDown(false);
    // The release sends the full light state, not just the brightness: st turns from 0 to 1, and
    // the colours go along at 255 though no report in this test set them.
    EXPECT_EQ(world.sentOne(), (Json{{"id", world.pixel->id},
                                     {"com", 2},
                                     {"st", 1},
                                     {"br", 40},
                                     {"r", 255},
                                     {"g", 255},
                                     {"b", 255}}))
        << "a brightness switches the strip on";
}

TEST(PixelDialog, ColourSlidersShowZeroUntilTheFirstReportAndSendOneChannel) {
    PixelDialogWorld world;
    // This report comes before the dialog opens, so its colours are in the strip but not on the
    // sliders. Just a report that arrives with the dialog open moves them, as the next one does.
    world.pixel->onUpdateItem(Json{{"st", 1}, {"r", 10}, {"g", 20}, {"b", 30}});
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::rgb));
    const auto values = [&] {
        std::vector<int> shown;
        for (QSlider* slider : dialog->face()->colourSliders())
            shown.push_back(slider->value());
        return shown;
    };
    EXPECT_EQ(values(), std::vector<int>({0, 0, 0})) << "0 until the first report";
    world.pixel->onUpdateItem(Json{{"r", 255}, {"g", 128}, {"b", 0}});
    EXPECT_EQ(values(), std::vector<int>({255, 128, 0}));
    // The sliders stand in the order red, green, blue, as the values 255, 128 and 0 above show, so
    // index 2 is blue.
    QSlider* blue = dialog->face()->colourSliders()[2];
    EXPECT_EQ(blue->maximum(), 255);
    blue->setSliderDown(true);
    blue->setValue(77);
    blue->setSliderDown(false);
    // Moving blue sends red and green as last reported, 255 and 128. The brightness goes as 100,
    // which no report here has set.
    EXPECT_EQ(world.sentOne(), (Json{{"id", world.pixel->id},
                                     {"com", 2},
                                     {"st", 1},
                                     {"br", 100},
                                     {"r", 255},
                                     {"g", 128},
                                     {"b", 77}}));
}

TEST(PixelDialog, ATimeoutOfZeroIsSentAsOneThousand) {
    PixelDialogWorld world;
    world.pixel->onUpdateItem(Json{{"timeout", 0}});
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::dim));
    ItemRow* timeout = dialog->rows()[6];
    ASSERT_EQ(timeout->picture(), ImagesList::Clock);
    // The picker is confirmed below without turning a wheel, so the time chosen is still zero. The
    // telegram must then carry 1000, one second, in place of 0.
    QTest::mouseClick(timeout->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PersianTimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(picker->wheel(PersianTimePickerDialog::Unit::Hour), nullptr);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.sentSome(); }));
    EXPECT_EQ(world.sentOne()["timeout"], 1000);
}

TEST(PixelDialog, ProgramControlWithoutProgramsWarnsAndIsSentOff) {
    // Without programs the choice is refused with a warning, yet a telegram still goes out, with
    // programMode false. With programs listed it goes out true and no warning shows.
    const struct {
        bool listed;
        bool warned;
        bool sent;
    } cases[] = {{false, true, false}, {true, false, true}};
    for (const auto& each : cases) {
        PixelDialogWorld world;
        CapturedSnackbars snackbars(world.items.app.app.snackbar());
        if (each.listed) world.listPrograms();
        std::unique_ptr<PixelDialog> dialog(world.open(PixelType::dim));
        // Segment 1 is program control; segment 0 is the position the switch holds outside program
        // mode.
        QTest::mouseClick(dialog->modeSwitch()->segment(1), Qt::LeftButton);
        const Json sent = world.sentOne();
        EXPECT_EQ(sent["programMode"], each.sent);
        EXPECT_EQ(!snackbars.shown.empty(), each.warned);
        // The emptiness is tested again because a failed EXPECT does not stop the test, and back()
        // on an empty list is undefined.
        if (each.warned && !snackbars.shown.empty()) {
            EXPECT_EQ(snackbars.shown.back(),
                      std::make_pair(std::string("Warning"),
                                     std::string("To control with the program, create a "
                                                 "program first")));
        }
        EXPECT_EQ(dialog->modeSwitch()->position(), 0) << "the strip has not reported it yet";
        // The switch follows the strip's report and not the tap. Feeding back what was sent moves
        // it to 1 in the accepted case and leaves it at 0 in the refused one.
        world.pixel->onUpdateItem(Json{{"programMode", each.sent}});
        EXPECT_EQ(dialog->modeSwitch()->position(), each.sent ? 1 : 0);
    }
}

TEST(PixelDialog, TheProgramRowsShowTheChosenProgramsAndSendTheOnePicked) {
    PixelDialogWorld world;
    world.listPrograms();
    // The report names the default program by number; the dialog has to match 19 to the listed
    // Party. The other two programs are not set, so their rows say so.
    world.pixel->onUpdateItem(Json{{"programMode", true}, {"defaultProgram", 19}});
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::rgb));
    EXPECT_EQ(dialog->rows()[2]->text(), QStringLiteral("Default program : Party"));
    EXPECT_EQ(dialog->rows()[3]->text(), QStringLiteral("First sensor program : No program"));
    EXPECT_EQ(dialog->rows()[4]->text(), QStringLiteral("Last sensor program : No program"));
    // Row 4 is the last sensor program, and the title checked below shows that the picker belongs
    // to that row and not to its neighbours.
    QTest::mouseClick(dialog->rows()[4]->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), QStringLiteral("Select last sensor program"));
    ASSERT_EQ(picker->entries().size(), 2u);
    EXPECT_EQ(picker->entries()[0]->label()->text(), "Sunset");
    QTest::mouseClick(picker->entries()[0], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.sentSome(); }));
    // One telegram carries the three program choices together. Picking Sunset for the last sensor
    // sets endProgram to 345, and Party has to go along as the default or the pick could lose it.
    const Json sent = world.sentOne();
    EXPECT_EQ(sent["endProgram"], "345");
    EXPECT_EQ(sent["defaultProgram"], "19") << "the others as the strip has them";
    EXPECT_EQ(sent["startProgram"], "");
}

TEST(PixelDialog, AddNamesANewProgramAndOpensItInTheEditor) {
    PixelDialogWorld world;
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::dim));
    dialog->addButton()->click();
    auto* name = test::waitShown<RenameDialog>();
    ASSERT_NE(name, nullptr);
    test::expectShows(name, QStringLiteral("Enter the name"));
    EXPECT_TRUE(name->confirmButton()->isEnabled()) << "no minimum length";
    name->field()->setText("Evening");
    name->confirmButton()->click();
    // The name dialog hands over to the editor after its confirm click, so the request is waited
    // for before its first entry is read.
    ASSERT_TRUE(test::waitUntil([&] { return world.edited.size() == 1; }));
    const PixelProgram& program = *world.edited[0].program;
    EXPECT_EQ(program.name, "Evening");
    EXPECT_EQ(program.item, world.pixel->id);
    // The id is optional, so its presence is asserted before it is read; a bare EXPECT would go on
    // and dereference nothing.
    ASSERT_TRUE(program.id.has_value());
    EXPECT_FALSE(program.id->empty()) << "a new id";
    EXPECT_TRUE(world.packets().empty()) << "nothing is written before the editor saves";
    // The list is renewed first and onSaved() called after it. The two buttons come from the
    // strip's own list, Sunset and Party; the dialog does not add Evening by itself, which would
    // make three.
    world.listPrograms();
    world.edited[0].onSaved();
    EXPECT_EQ(dialog->programButtons().size(), 2u);
}

TEST(PixelDialog, EachProgramPlaysAndIsDeletedAfterAQuestionAndStopSwitchesOff) {
    PixelDialogWorld world;
    world.listPrograms();
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::dim));
    ASSERT_EQ(dialog->programButtons().size(), 2u);
    // Pages count from 0, so this is the second one. It is made current before the check that a
    // program's name shows.
    dialog->pager()->setCurrentPage(1);
    test::expectShows(dialog.get(), QStringLiteral("Party"));

    // Play button 0 belongs to Sunset, so command 22 goes out with its id as the string "345".
    dialog->playButtons()[0]->click();
    EXPECT_EQ(world.sentOne(), (Json{{"id", world.pixel->id}, {"pId", "345"}, {"com", 22}}));

    // Delete button 1 belongs to Party. The question is first answered with Cancel, which must
    // send nothing, and then asked again and confirmed.
    dialog->deleteButtons()[1]->click();
    auto* question = test::waitForShown<ConfirmationDialog>();
    ASSERT_NE(question, nullptr);
    test::expectShows(question, QStringLiteral("Are you sure to delete?"));
    test::buttonReading(question, "Cancel")->click();
    // The first question must be gone before delete is clicked again, or the next wait could pick
    // up the old one.
    ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<ConfirmationDialog>(); }));
    EXPECT_TRUE(world.packets().empty());
    dialog->deleteButtons()[1]->click();
    test::buttonReading(test::waitForShown<ConfirmationDialog>(), "Ok")->click();
    ASSERT_TRUE(test::waitUntil([&] { return world.sentSome(); }));
    // Command 23 deletes and carries just the strip's and the program's ids. No report follows in
    // this test, so both buttons are still there.
    EXPECT_EQ(world.sentOne(), (Json{{"id", world.pixel->id}, {"pId", "19"}, {"com", 23}}));
    EXPECT_EQ(dialog->programButtons().size(), 2u) << "the list changes when the board says so";

    // Stop has no command of its own: it sends the ordinary light command 2, the one the sliders
    // use, with st 0.
    dialog->stopButton()->click();
    const Json stop = world.sentOne();
    EXPECT_EQ(stop["com"], 2);
    EXPECT_EQ(stop["st"], 0);
}

TEST(PixelDialog, TheFaceSwitchesTheStripAndHelpOpensThePixelTopic) {
    PixelDialogWorld world;
    world.pixel->onUpdateItem(Json{{"st", 2}});
    std::unique_ptr<PixelDialog> dialog(world.open(PixelType::rgb));
    // The point (5, 5) lies near the picture's top left corner, so the tap has to count beyond the
    // middle of the picture. State 2 is treated as on, which makes the tap ask for 0.
    QTest::mouseClick(dialog->face()->picture(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(world.sentOne()["st"], 0) << "a tap on the margin too; on in state 2";
    ASSERT_NE(dialog->helpButton(), nullptr);
    dialog->helpButton()->click();
    EXPECT_EQ(world.helpShown, std::vector<std::string>{"pixel"});
}

TEST(PixelMessages, AProgramRunOrSavedShowsWithOrWithoutTheDialogOnce) {
    // The Arabic case expects the English text for a program that ran but an Arabic one for a
    // program that was saved.
    const struct {
        Language language;
        const char* ran;
        const char* saved;
    } cases[] = {
        {Language::English, "Program Sunset run Successfully",
         "Program pixel item saved successfully"},
        {Language::Persian, "برنامه Sunset اجرا شد", "برنامه pixel item با موفقیت ذخیره شد"},
        {Language::Arabic, "Program Sunset run Successfully", "تم حفظ البرنامج pixel item بنجاح"},
    };
    for (const auto& each : cases) {
        PixelDialogWorld world;
        world.language = each.language;
        CapturedSnackbars snackbars(world.items.app.app.snackbar());
        // The strip needs the list before the run report, since that report carries an id and the
        // message shows the name.
        world.listPrograms();
        const auto presenter = world.presenter();
        // Two tiles of the strip, no dialog.
        std::unique_ptr<QWidget> tile(presenter->makeView(*world.pixel));
        // Two widgets for the same strip are alive while the messages arrive, and each message is
        // still expected once and not once per widget.
        std::unique_ptr<QWidget> thumbnail(presenter->makeThumbnail(*world.pixel));
        // Command 22, which the play button sends, comes back in a report to say that the program
        // ran; id 345 is looked up as Sunset.
        world.pixel->onUpdateItem(Json{{"com", 22}, {"pId", 345}});
        // The signal is raised directly, so this step tests the message alone and not how a save
        // leads to it.
        Q_EMIT world.pixel->programSaved();
        // Id 7 is neither 345 nor 19. The message still shows, with nothing where the name would
        // stand, which leaves the two spaces in a row in the expected texts.
        world.pixel->onUpdateItem(Json{{"com", 22}, {"pId", 7}});
        // The whole list is compared, so the order, the number of messages and their empty first
        // parts have to match as well as the texts.
        const std::vector<std::pair<std::string, std::string>> expected{
            {"", each.ran},
            {"", each.saved},
            {"", std::string(textIn(each.language, std::string_view("برنامه  اجرا شد"),
                                    std::string_view("Program  run Successfully"),
                                    std::string_view("Program  run Successfully")))}};
        EXPECT_EQ(snackbars.shown, expected) << "an unknown program has no name";
    }
}

} // namespace
} // namespace halvoro
