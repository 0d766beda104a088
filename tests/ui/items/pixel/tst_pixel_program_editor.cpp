// The pixel program editor: its blocks shown by the program's state, the repetition dialogs'
// parsing, the effect cards' controls, copy and delete, and the screens in each language.
#include "../ItemDialogWorld.h"
#include "PixelEditorDialogs.h"
#include "core/model/items/pixel/Pixel.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/pixel/PixelEditorParts.h"
#include "ui/items/pixel/PixelEffectCard.h"
#include "ui/items/pixel/PixelProgramEditor.h"
#include "ui/items/pixel/PixelRangePickerDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ElidedLabel.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/RangeSlider.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/RgbSliders.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using PixelEditorLevels = decltype(PixelRowProgram::levels);

// A row of the strip in pixels, counted along the whole strip: {60, 20} starts at pixel 60, and a
// new effect over it runs from 60 to 80.
struct PixelEditorRowSpec {
    std::int64_t start;
    std::int64_t count;
};

// Rows get the ids 11, 12, ...
Json pixelEditorRecords(const char* type, const std::vector<PixelEditorRowSpec>& rows) {
    // The records of the other kinds stay as they are, since the dialog world is built from the
    // full set; only the pixel item's type and rows are replaced.
    Json records = test::itemRecordsOfEveryKind();
    for (Json& record : records) {
        if (record["id"] != test::itemIdOf(ItemTypes::pixel)) continue;
        Json devices = Json::array();
        // The id follows the place, 11 for place 0 and 12 for place 1, so the id 99 used by the
        // tests below never belongs to a row.
        for (std::size_t place = 0; place < rows.size(); ++place)
            devices.push_back(Json{{"id", 11 + std::int64_t(place)},
                                   {"device_id", record["device_id"]},
                                   {"pixel_start", rows[place].start},
                                   {"pixel_count", rows[place].count},
                                   {"is_backward", 0}});
        record["options"]["type"] = type;
        record["options"]["devices"] = devices;
    }
    return records;
}

// A strip of the given type and rows, a program for it and the editor opened over a window. The
// test and the editor share the program, so a test sets it up before openEditor and afterwards
// reads the edits from it directly. Cards are best fetched through openEffect after each change,
// because a change redraws the editor.
struct PixelEditorWorld : test::ItemDialogWorld {
    explicit PixelEditorWorld(const char* type = "rgb",
                              const std::vector<PixelEditorRowSpec>& rows = {{0, 60}})
        : test::ItemDialogWorld(pixelEditorRecords(type, rows)) {}

    // Call it after the program is filled in, as the editor draws its blocks from what the program
    // holds then.
    PixelProgramEditor* openEditor() {
        editor = open(new PixelProgramEditor(
            {.pixel = pixel, .program = program, .onSaved = [this] { ++saved; }}, context));
        return editor;
    }
    // Waits for a dialog of the given type over the window, and is null when none came, so callers
    // assert on it before use.
    template <typename T> T* shown() { return test::waitForDialogWidget<T>(&over.window); }
    void type(const QString& text) { test::pixelEditorType(&over.window, text); }
    // The first effect of the program in `row` (from 0), its row card and its card opened.
    PixelEffectCard* openEffect(std::size_t row = 0, std::size_t number = 0) {
        // A row card without its add button is closed. The check matters because a tap on the
        // title of an open row would close it.
        if (!editor->rowCards().at(row).addEffect) editor->rowCards().at(row).title->click();
        // Counts the effects shown in this row, not the places in the program: with effects on
        // rows 1, 2 and 1, number 1 of row 0 is the program's index 2.
        PixelEffectCard* card = editor->rowCards().at(row).effects.at(number);
        // The active-after button is there only in an open card, so its absence means the title
        // still has to be tapped.
        if (!card->activeAfterButton()) card->titleButton()->click();
        // Looked up again, since the tap may have replaced the cards and left the earlier pointer
        // stale.
        return editor->rowCards().at(row).effects.at(number);
    }
    // The effect the editor itself adds for the row. Only a dim strip gets brightness levels; rgb,
    // relay and singleColor all get colour levels.
    PixelRowProgram effectOn(std::size_t row) const {
        return PixelRowProgram::over(pixel->devices.at(row), pixel->type == PixelType::dim);
    }
    // With its status change on, so that every control of the card shows.
    PixelRowProgram changingEffectOn(std::size_t row) const {
        PixelRowProgram effect = effectOn(row);
        // The same 20 milliseconds the status switch writes when it is turned on; zero means there
        // is no change.
        effect.offsetOff = 20;
        return effect;
    }

    // Declared before the program, whose initializer reads this strip's id; members are
    // initialized in the order of their declaration.
    std::shared_ptr<Pixel> pixel = items.item<Pixel>(ItemTypes::pixel);
    std::shared_ptr<PixelProgram> program =
        std::make_shared<PixelProgram>(PixelProgram::create(pixel->id, "Sunset", "336005"));
    // Null until openEditor has run, so openEffect may be used only after it.
    PixelProgramEditor* editor = nullptr;
    // Raised by the editor's onSaved, so zero proves that nothing was reported as saved.
    int saved = 0;
};

TEST(PixelProgramEditor, ANewProgramShowsOneEmptyCardPerRowAndNoRepetitionControls) {
    // Three rows that follow one another without a gap: pixels 0 to 30, 30 to 60 and 60 to 100.
    PixelEditorWorld world("rgb", {{0, 30}, {30, 30}, {60, 40}});
    world.over.window.resize(1280, 1000);
    PixelProgramEditor* editor = world.openEditor();
    EXPECT_EQ(editor->header()->title()->text(), "Edit program");
    // The window is larger than this on both sides, so the size is the editor's own and not that
    // of its window.
    EXPECT_EQ(editor->width(), 400);
    EXPECT_EQ(editor->height(), 800);
    EXPECT_EQ(editor->nameLabel()->text(), "Sunset");
    EXPECT_FALSE(world.program->repeat);
    // A count of -1 stands for repeating without end; the end button shows only for a program that
    // has a count.
    EXPECT_EQ(world.program->rc, -1);
    EXPECT_FALSE(editor->repeatSwitch()->isChecked());
    EXPECT_EQ(editor->repetitionsToggle(), nullptr);
    EXPECT_EQ(editor->endButton(), nullptr);
    EXPECT_EQ(editor->delayButton(), nullptr);
    ASSERT_EQ(editor->rowCards().size(), 3u);
    for (std::size_t place = 0; place < 3; ++place) {
        // Each row starts open.
        const auto& card = editor->rowCards()[place];
        // Titles count from 1 while the cards count from 0, so place 0 reads "Row 1".
        EXPECT_EQ(card.title->text(), "Row " + QString::number(place + 1));
        EXPECT_TRUE(card.effects.empty());
        ASSERT_TRUE(card.addEffect);
        EXPECT_EQ(card.addEffect->text(), "Add effect");
    }
    // The card is read anew from the editor after each tap, because its buttons come and go as it
    // closes and opens.
    editor->rowCards()[1].title->click();
    EXPECT_EQ(editor->rowCards()[1].addEffect, nullptr) << "a tap on its title closes a row";
    editor->rowCards()[1].title->click();
    EXPECT_TRUE(editor->rowCards()[1].addEffect);
}

TEST(PixelProgramEditor, RepeatWithACountShowsTheEndButtonOfTheStripsType) {
    // Only an rgb strip ends in a colour. The other three types end in a brightness, relay and
    // singleColor included.
    const std::pair<const char*, QString> ends[] = {
        {"rgb", QStringLiteral("رنگ اتمام: ")},
        {"dim", QStringLiteral("شدت روشنایی اتمام: ") + withUnit("0", " %")},
        {"relay", QStringLiteral("شدت روشنایی اتمام: ") + withUnit("0", " %")},
        {"singleColor", QStringLiteral("شدت روشنایی اتمام: ") + withUnit("0", " %")},
    };
    for (const auto& [type, endText] : ends) {
        SCOPED_TRACE(type);
        PixelEditorWorld world(type);
        PixelProgramEditor* editor = world.openEditor();
        // Repeat comes on with the count still at -1, so the toggle stands on Infinity and its
        // second segment offers 1 without the program having taken it.
        editor->repeatSwitch()->click();
        EXPECT_TRUE(world.program->repeat);
        ASSERT_TRUE(editor->repetitionsToggle());
        EXPECT_EQ(editor->repetitionsToggle()->position(), 0);
        EXPECT_EQ(editor->repetitionsToggle()->segment(0)->text(), "Infinity");
        EXPECT_EQ(test::withoutMarks(editor->repetitionsToggle()->segment(1)->text()),
                  "1 repetitions");
        EXPECT_EQ(editor->endButton(), nullptr);
        ASSERT_TRUE(editor->delayButton());
        // The delay's wording is Persian although the language is English; this line has no
        // translation.
        EXPECT_EQ(test::pixelEditorPlainText(editor->delayButton()),
                  QStringLiteral("تاخیر در تکرار : 0 Millisecond"));

        // The second segment asks for a number first; the program changes only when the answer is
        // accepted.
        editor->repetitionsToggle()->segment(1)->click();
        auto* dialog = world.shown<RenameDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->header()->title()->text(), "Enter the number of repetitions");
        EXPECT_EQ(dialog->field()->text(), "1");
        world.type("3");
        // One answer moves three things: the count in the program, the position of the toggle and
        // the text of its second segment.
        EXPECT_EQ(world.program->rc, 3);
        EXPECT_EQ(editor->repetitionsToggle()->position(), 1);
        EXPECT_EQ(test::withoutMarks(editor->repetitionsToggle()->segment(1)->text()),
                  "3 repetitions");
        // A count gives the program an end, and with it the button for how the strip is left.
        ASSERT_TRUE(editor->endButton());
        EXPECT_EQ(test::pixelEditorPlainText(editor->endButton()), test::withoutMarks(endText));

        // The button beside the switch does the same as the switch. Turning repeat off hides the
        // toggle and the delay but leaves the count at 3, and the end button depends on the count
        // alone.
        editor->repeatButton()->click();
        EXPECT_FALSE(world.program->repeat) << "a tap on the button turns repeat over";
        EXPECT_EQ(editor->repetitionsToggle(), nullptr);
        EXPECT_EQ(editor->delayButton(), nullptr);
        EXPECT_TRUE(editor->endButton()) << "the count still ends the program";
    }
}

TEST(PixelProgramEditor, TheProgramsRepetitionsTakeAnIntegerAndAnythingElseRepeatsWithoutEnd) {
    struct Typed {
        const char* text;
        std::int64_t rc;
        int position;
        const char* second;
        bool warned;
    };
    // Spaces around a number are dropped, so " 12 " gives 12, while "2.5", letters and an empty
    // text fall back to -1 with a warning. Zero and negative numbers are kept as typed and put the
    // toggle on its second segment, which still reads 1 for them.
    const Typed cases[] = {
        {"abc", -1, 0, "1 repetitions", true}, {"0", 0, 1, "1 repetitions", false},
        {"-4", -4, 1, "1 repetitions", false}, {" 12 ", 12, 1, "12 repetitions", false},
        {"2.5", -1, 0, "1 repetitions", true}, {"", -1, 0, "1 repetitions", true},
    };
    for (const Typed& typed : cases) {
        SCOPED_TRACE(typed.text);
        PixelEditorWorld world;
        CapturedSnackbars snackbars(world.items.app.app.snackbar());
        // Set directly and before the editor opens, as there is no toggle to tap while repeat is
        // off.
        world.program->repeat = true;
        PixelProgramEditor* editor = world.openEditor();
        editor->repetitionsToggle()->segment(1)->click();
        world.type(typed.text);
        EXPECT_EQ(world.program->rc, typed.rc);
        ASSERT_TRUE(editor->repetitionsToggle());
        EXPECT_EQ(editor->repetitionsToggle()->position(), typed.position);
        EXPECT_EQ(test::withoutMarks(editor->repetitionsToggle()->segment(1)->text()),
                  typed.second);
        using Shown = std::vector<std::pair<std::string, std::string>>;
        const Shown warning{{"Warning", "The entered number is not correct"}};
        // Compares everything shown, so a valid number must bring no message at all and an invalid
        // one exactly one.
        EXPECT_EQ(snackbars.shown, typed.warned ? warning : Shown());
    }
}

TEST(PixelProgramEditor, AProgramReadWithoutACountShowsTheEndButtonButNoToggle) {
    PixelEditorWorld world("dim");
    Json read = world.program->toJson();
    // A program without the key reads as a count of 1, not as the -1 of a new program. It
    // therefore has an end, while repeat is still off, so there is no toggle and no delay.
    read.erase("rc");
    *world.program = PixelProgram::fromJson(read);
    ASSERT_EQ(world.program->rc, 1);
    PixelProgramEditor* editor = world.openEditor();
    EXPECT_EQ(editor->repetitionsToggle(), nullptr);
    EXPECT_EQ(editor->delayButton(), nullptr);
    ASSERT_TRUE(editor->endButton());
}

TEST(PixelProgramEditor, ANewEffectCoversItsRowAndTheSliderItsPixels) {
    // Rows of unequal length, the second starting at 60, so that a range taken from the wrong row
    // or counted from the row's own start would show.
    PixelEditorWorld world("dim", {{0, 60}, {60, 20}});
    PixelProgramEditor* editor = world.openEditor();
    // The editor's own add button has to ask which row is meant; the button inside a row card,
    // used further down, adds at once.
    editor->addEffectButton()->click();
    auto* rows = world.shown<PickerList>();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->title(), "Select row");
    ASSERT_EQ(rows->entries().size(), 2u);
    EXPECT_EQ(rows->entries()[1]->label()->text(), "Row 2");
    rows->entries()[0]->click();
    ASSERT_EQ(world.program->rows.size(), 1u);
    const PixelRowProgram& added = world.program->rows[0];
    EXPECT_EQ(added, world.effectOn(0));
    EXPECT_EQ(added.min, 0);
    // The range ends one past the last pixel: 60 pixels from 0 give a max of 60, though the last
    // of them is number 59.
    EXPECT_EQ(added.max, 60);
    EXPECT_TRUE(std::holds_alternative<PixelRowProgramDim>(added.levels));

    PixelEffectCard* card = world.openEffect();
    EXPECT_EQ(test::pixelEditorPlainText(card->titleButton()), "Effect 1");
    EXPECT_EQ(card->slider()->lower(), 0);
    // The label shows the stored max of 60 while the handle stops at 59, so the two differ by one
    // on an untouched effect.
    EXPECT_EQ(card->slider()->upper(), 59) << "the handles are kept on the row's 60 pixels";
    EXPECT_EQ(card->minLabel()->text(), "0");
    EXPECT_EQ(card->maxLabel()->text(), "60");
    // Both values lie outside the row, and each is held at the nearer end: -5 becomes 0 and 100
    // becomes 59.
    card->slider()->setValues(-5, 100);
    EXPECT_EQ(card->slider()->lower(), 0) << "the scale starts at the row's first pixel";
    EXPECT_EQ(card->slider()->upper(), 59) << "and ends at its last";

    // Sends the signal of a moved handle with its two values; they go into the program's min and
    // max as they are, and the label follows.
    Q_EMIT card->slider()->moved(5, 40);
    EXPECT_EQ(world.program->rows[0].min, 5);
    EXPECT_EQ(world.program->rows[0].max, 40);
    EXPECT_EQ(card->maxLabel()->text(), "40");

    card->rangeButton()->click();
    auto* picker = world.shown<PixelRangePickerDialog>();
    ASSERT_TRUE(picker);
    // The picker gets the whole row as its limits and the effect's present range as its start and
    // end.
    EXPECT_EQ(picker->range().min, 0);
    EXPECT_EQ(picker->range().max, 60);
    EXPECT_EQ(picker->range().start, 5);
    EXPECT_EQ(picker->range().end, 40);
    // One step up from 40 makes the end 41; the start is not touched and has to stay 5.
    picker->endPlus()->click();
    picker->doneButton()->click();
    // The picked range may reach the program only after the dialog has finished, hence the wait.
    ASSERT_TRUE(test::waitUntil([&world] { return world.program->rows[0].max == 41; }));
    EXPECT_EQ(world.program->rows[0].min, 5);

    world.editor->rowCards()[1].addEffect->click();
    ASSERT_EQ(world.program->rows.size(), 2u);
    EXPECT_EQ(world.program->rows[1], world.effectOn(1));
    // Positions count along the strip, not within the row: the row starts at 60 and has 20 pixels,
    // hence 60 to 80.
    EXPECT_EQ(world.program->rows[1].min, 60);
    EXPECT_EQ(world.program->rows[1].max, 80);
    EXPECT_EQ(world.editor->rowCards()[1].effects.size(), 1u);
}

TEST(PixelProgramEditor, TheStatusChangeTurnsOnAt20MillisecondsAndOffAtZero) {
    PixelEditorWorld world("dim");
    // An effect fresh from its row has no status change, so the switch starts off and the controls
    // that belong to it are absent.
    world.program->rows = {world.effectOn(0)};
    world.openEditor();
    PixelEffectCard* card = world.openEffect();
    EXPECT_FALSE(card->statusSwitch()->isChecked());
    EXPECT_EQ(card->changeAfterButton(), nullptr);
    card->statusButton()->click();
    EXPECT_EQ(world.program->rows[0].offsetOff, 20);
    // Fetched again because the change redraws the cards; the same is done after every tap below
    // that is followed by another look.
    card = world.openEffect();
    EXPECT_TRUE(card->statusSwitch()->isChecked());
    ASSERT_TRUE(card->changeLevelButton());
    EXPECT_EQ(test::pixelEditorPlainText(card->changeLevelButton()),
              "Change time brightness : 0 %");
    ASSERT_TRUE(card->changeAfterButton());
    EXPECT_EQ(test::pixelEditorPlainText(card->changeAfterButton()),
              "Change status after 20 Millisecond");
    ASSERT_TRUE(card->repeatDelayButton());
    ASSERT_TRUE(card->repeatButton());
    // The button's text begins with a space, which is part of what is compared.
    EXPECT_EQ(test::pixelEditorPlainText(card->repeatButton()), " Repeat : 1 repetitions");
    // Turning it off writes zero, which is also what hides the controls; there is no separate flag
    // in the effect.
    card->statusSwitch()->click();
    EXPECT_EQ(world.program->rows[0].offsetOff, 0);
    EXPECT_EQ(world.openEffect()->changeAfterButton(), nullptr);
}

TEST(PixelProgramEditor, AnOddDirectionShowsReverseAndAnOddTransmissionShowsComet) {
    PixelEditorWorld world;
    PixelRowProgram odd = world.effectOn(0);
    // Neither 5 nor 7 is a value the controls write. They must still show as something, and
    // reading them must not change them.
    odd.direction = 5;
    odd.tr = 7;
    // Past what an int holds: 2^32 + 10.
    odd.min = -4294967286;
    odd.max = 4294967306;
    world.program->rows = {odd};
    world.openEditor();
    PixelEffectCard* card = world.openEffect();
    EXPECT_EQ(test::pixelEditorPlainText(card->directionButton()), "direction : reverse");
    EXPECT_EQ(test::pixelEditorPlainText(card->transmissionButton()), "Transmission Type : Comet");
    // Cut down to 32 bits, both ends would become 10 and the handles would meet there. Handles at
    // 0 and 59 show that the values are limited to the row before they are narrowed.
    EXPECT_EQ(card->slider()->lower(), 0) << "a far-out range shows at the ends of the row";
    EXPECT_EQ(card->slider()->upper(), 59);
    // The label gives the stored number in full, not the place where the handle was held.
    EXPECT_EQ(card->maxLabel()->text(), "4294967306");
    // The first tap turns 5 into 1, which is still reverse, and the second turns 1 into 0. Only
    // from exactly 1 does a tap lead to direct.
    card->directionButton()->click();
    EXPECT_EQ(world.program->rows[0].direction, 1);
    world.openEffect()->directionButton()->click();
    EXPECT_EQ(world.program->rows[0].direction, 0);
    EXPECT_EQ(test::pixelEditorPlainText(world.openEffect()->directionButton()),
              "direction : direct");

    world.openEffect()->transmissionButton()->click();
    auto* types = world.shown<PickerList>();
    ASSERT_TRUE(types);
    EXPECT_EQ(types->title(), "Select transmission type");
    ASSERT_EQ(types->entries().size(), 3u);
    // The entry's index is stored as the type, so the second entry gives 1 and reads Momentary.
    types->entries()[1]->click();
    EXPECT_EQ(world.program->rows[0].tr, 1);
    EXPECT_EQ(test::pixelEditorPlainText(world.openEffect()->transmissionButton()),
              "Transmission Type : Momentary");
}

TEST(PixelProgramEditor, AnEffectOfNoRowOfTheStripIsNotShownButStaysInTheProgram) {
    PixelEditorWorld world;
    PixelRowProgram stray = world.effectOn(0);
    stray.rowId = 99;
    // The stray effect stands first, so the card at index 0 belongs to the program's index 1. The
    // card is still called "Effect 1", as only the effects shown are counted.
    world.program->rows = {stray, world.effectOn(0)};
    // A copy by value, so later edits of the shared program leave it as it was.
    const PixelProgram before = *world.program;
    world.openEditor();
    ASSERT_EQ(world.editor->rowCards()[0].effects.size(), 1u);
    EXPECT_EQ(test::pixelEditorPlainText(world.editor->rowCards()[0].effects[0]->titleButton()),
              "Effect 1");
    // Has to remove the program's index 1. Taking the card's own index 0 would delete the effect
    // that is not shown.
    world.openEffect()->deleteButton()->click();
    ASSERT_EQ(world.program->rows.size(), 1u) << "delete asks nothing";
    EXPECT_EQ(world.program->rows[0], stray);
    EXPECT_TRUE(world.editor->rowCards()[0].effects.empty());
    EXPECT_NE(*world.program, before);
}

TEST(PixelProgramEditor, ACopyIsAppendedEqualInEveryFieldAndSaidDone) {
    PixelEditorWorld world("rgb", {{0, 30}, {30, 30}});
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    PixelRowProgram first = world.effectOn(0);
    // The fields get values of their own, so a copy that began from a fresh effect and missed one
    // of them would differ from its source.
    first.offset = 300;
    first.duration = 1500;
    first.direction = 1;
    first.tr = 2;
    first.rc = 4;
    first.rd = 250;
    first.offsetOff = 40;
    first.min = 3;
    first.max = 17;
    // The second colour is half transparent, so its alpha has to survive the copy as well.
    first.levels = PixelRowProgramRGB{Color::opaque(200, 10, 30), Color::fromArgb(0x80102030)};
    // Effects of the two rows are mixed, which sets an effect's place in the program apart from
    // its place in its row.
    world.program->rows = {first, world.effectOn(1), world.effectOn(0)};
    world.openEditor();
    ASSERT_EQ(world.editor->rowCards()[0].effects.size(), 2u);
    // Copies the first effect, so that appending can be told from inserting next to the source:
    // the copy lands at index 3 of the program and third in its row.
    world.editor->rowCards()[0].effects[0]->copyButton()->click();
    ASSERT_EQ(world.program->rows.size(), 4u);
    EXPECT_EQ(world.program->rows[3], first);
    ASSERT_EQ(world.editor->rowCards()[0].effects.size(), 3u);
    EXPECT_EQ(test::pixelEditorPlainText(world.editor->rowCards()[0].effects[2]->titleButton()),
              "Effect 3");
    EXPECT_EQ(snackbars.shown, (std::vector<std::pair<std::string, std::string>>{
                                   {"Effect copy", "done successfully"}}));
}

TEST(PixelProgramEditor, AnEffectsRepetitionsAreAtLeastOneAndNoNumberIsWarnedOf) {
    struct Typed {
        const char* text;
        std::int64_t rc;
        bool warned;
    };
    // Unlike the program's count, an effect's has a lower limit: 0 and -3 are raised to 1 without
    // a word. A text that is no number gives 1 too, but with a warning.
    const Typed cases[] = {{"5", 5, false}, {"0", 1, false}, {"-3", 1, false}, {"abc", 1, true}};
    for (const Typed& typed : cases) {
        SCOPED_TRACE(typed.text);
        PixelEditorWorld world;
        CapturedSnackbars snackbars(world.items.app.app.snackbar());
        PixelRowProgram effect = world.effectOn(0);
        // The repeat button shows only while the status change is on.
        effect.offsetOff = 20;
        // Starts at 7 so that falling back to 1 can be told from leaving the count as it was.
        effect.rc = 7;
        world.program->rows = {effect};
        world.openEditor();
        world.openEffect()->repeatButton()->click();
        auto* dialog = world.shown<RenameDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->header()->title()->text(), "Enter repeat times");
        EXPECT_EQ(dialog->field()->text(), "7");
        world.type(typed.text);
        EXPECT_EQ(world.program->rows[0].rc, typed.rc);
        EXPECT_EQ(snackbars.shown.size(), typed.warned ? 1u : 0u);
    }
}

TEST(PixelProgramEditor, EachStripTypeShowsItsOwnLevelsAndAnEffectOfTheOtherKindNone) {
    struct Levels {
        const char* type;
        bool dimEffect;
        const char* active;
        const char* change;
    };
    // Levels show only where the strip's type and the effect's kind agree, dim with brightness or
    // rgb with colour. Relay and singleColor effects hold colour levels too, but there is nothing
    // to set on them.
    const Levels cases[] = {
        {"dim", true, "Active brightness : ", "Change time brightness : "},
        {"rgb", false, "Active color : ", "Change time color : "},
        {"relay", false, nullptr, nullptr},
        {"singleColor", false, nullptr, nullptr},
        // A file may hold an effect of the other kind than its strip's: nothing to show of it.
        {"rgb", true, nullptr, nullptr},
        {"dim", false, nullptr, nullptr},
    };
    for (const Levels& levels : cases) {
        SCOPED_TRACE(std::string(levels.type) + (levels.dimEffect ? " dim effect" : ""));
        PixelEditorWorld world(levels.type);
        // Built with the kind named by the case; effectOn would choose the kind that fits the
        // strip and could not make the mismatched ones.
        PixelRowProgram effect = PixelRowProgram::over(world.pixel->devices[0], levels.dimEffect);
        effect.offsetOff = 20;
        world.program->rows = {effect};
        world.openEditor();
        PixelEffectCard* card = world.openEffect();
        // Proves that the card is open and its status change on, so a missing level button below
        // means the strip has none, not that the card is closed.
        ASSERT_TRUE(card->changeAfterButton());
        if (!levels.active) {
            EXPECT_EQ(card->levelButton(), nullptr);
            EXPECT_EQ(card->changeLevelButton(), nullptr);
            continue;
        }
        ASSERT_TRUE(card->levelButton());
        ASSERT_TRUE(card->changeLevelButton());
        // Only the start is compared, because the chosen value follows it.
        EXPECT_TRUE(test::pixelEditorPlainText(card->levelButton()).startsWith(levels.active));
        EXPECT_TRUE(
            test::pixelEditorPlainText(card->changeLevelButton()).startsWith(levels.change));
    }
}

TEST(PixelProgramEditor, EachDurationIsPickedInMinutesSecondsAndMillisecondsIntoItsField) {
    struct Duration {
        const char* name;
        // Takes the world and not a card, so that the card is opened and looked up at the moment
        // of the click. The lambdas capture nothing and so convert to plain function pointers.
        QAbstractButton* (*button)(PixelEditorWorld&);
        std::int64_t (*field)(const PixelProgram&);
    };
    const Duration durations[] = {
        {"delay", [](PixelEditorWorld& w) -> QAbstractButton* { return w.editor->delayButton(); },
         [](const PixelProgram& p) { return p.delay; }},
        {"active after",
         [](PixelEditorWorld& w) -> QAbstractButton* {
             return w.openEffect()->activeAfterButton();
         },
         [](const PixelProgram& p) { return p.rows[0].offset; }},
        {"interval",
         [](PixelEditorWorld& w) -> QAbstractButton* { return w.openEffect()->intervalButton(); },
         [](const PixelProgram& p) { return p.rows[0].duration; }},
        {"change after",
         [](PixelEditorWorld& w) -> QAbstractButton* {
             return w.openEffect()->changeAfterButton();
         },
         [](const PixelProgram& p) { return p.rows[0].offsetOff; }},
        {"repeat delay",
         [](PixelEditorWorld& w) -> QAbstractButton* {
             return w.openEffect()->repeatDelayButton();
         },
         [](const PixelProgram& p) { return p.rows[0].rd; }},
    };
    for (const Duration& duration : durations) {
        SCOPED_TRACE(duration.name);
        PixelEditorWorld world;
        // Needed for the first case, as the editor has its delay button only while repeat is on;
        // the status change does the same for the last two.
        world.program->repeat = true;
        world.program->rows = {world.changingEffectOn(0)};
        world.openEditor();
        // The fields do not all start at zero: change after begins at 20 and has to end at 2020,
        // which shows that the picker opened on the present value.
        const std::int64_t before = duration.field(*world.program);
        duration.button(world)->click();
        auto* picker = world.shown<PersianTimePickerDialog>();
        ASSERT_TRUE(picker);
        // There is no wheel for hours, so minutes are the largest unit offered.
        EXPECT_EQ(picker->wheel(PersianTimePickerDialog::Unit::Hour), nullptr);
        ASSERT_TRUE(picker->wheel(PersianTimePickerDialog::Unit::Minute));
        ASSERT_TRUE(picker->wheel(PersianTimePickerDialog::Unit::Millisecond));
        // Two steps of the seconds wheel are 2000 milliseconds, the unit the fields are kept in.
        picker->wheel(PersianTimePickerDialog::Unit::Second)->turn(2);
        picker->okButton()->click();
        EXPECT_EQ(duration.field(*world.program), before + 2000);
    }
}

TEST(PixelProgramEditor, BrightnessesAndColoursArePickedIntoTheirFields) {
    PixelEditorWorld dim("dim");
    // A count is enough for the end button to show; repeat can stay off.
    dim.program->rc = 2;
    dim.program->rows = {dim.changingEffectOn(0)};
    dim.openEditor();
    const auto pickPercent = [&dim](QAbstractButton* button, const QString& title) {
        button->click();
        auto* picker = dim.shown<SliderPickerDialog>();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->title(), title);
        // Forty percent of the slider's own scale, so the test does not depend on how fine that
        // scale is.
        picker->slider()->setValue(picker->slider()->maximum() * 40 / 100);
        picker->okButton()->click();
    };
    pickPercent(dim.editor->endButton(), QStringLiteral("شدت روشنایی اتمام"));
    EXPECT_EQ(dim.program->endBr, 40);
    pickPercent(dim.openEffect()->levelButton(), "Active brightness");
    pickPercent(dim.openEffect()->changeLevelButton(), "Change time brightness");
    // Both levels are compared together, so a pick that went into the wrong one of the two would
    // show.
    EXPECT_EQ(dim.program->rows[0].levels, (PixelEditorLevels{PixelRowProgramDim{40, 40}}));

    PixelEditorWorld rgb("rgb");
    rgb.program->rc = 2;
    rgb.program->rows = {rgb.changingEffectOn(0)};
    rgb.openEditor();
    const auto pickRed = [&rgb](QAbstractButton* button) {
        button->click();
        auto* picker = rgb.shown<ColorPickerDialog>();
        ASSERT_TRUE(picker);
        // Only red is moved, so green and blue reveal the colour each picker opened on: white for
        // the active level, giving 10, 255, 255, and black for the change level and the end,
        // giving 10, 0, 0.
        picker->sliders()->slider(RgbSliders::Red)->setValue(10);
        picker->okButton()->click();
    };
    pickRed(rgb.editor->endButton());
    EXPECT_EQ(rgb.program->endColor, Color::opaque(10, 0, 0));
    pickRed(rgb.openEffect()->levelButton());
    pickRed(rgb.openEffect()->changeLevelButton());
    EXPECT_EQ(rgb.program->rows[0].levels,
              (PixelEditorLevels{
                  PixelRowProgramRGB{Color::opaque(10, 255, 255), Color::opaque(10, 0, 0)}}));
}

TEST(PixelProgramEditor, AChangeRedrawsTheEditorWhereItWasScrolled) {
    PixelEditorWorld world("dim", {{0, 60}, {60, 40}});
    world.program->rows = {world.effectOn(0), world.effectOn(0), world.effectOn(1)};
    world.openEditor();
    // Two open cards make the content taller than the editor, and the check on the bar's maximum
    // makes sure of it; without room to scroll the test would prove nothing.
    world.openEffect(0, 0);
    world.openEffect(0, 1);
    auto* scroll = world.editor->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    // Both cards are open already, so openEffect taps no title here and the direction is the one
    // change made after scrolling.
    world.openEffect(0, 1)->directionButton()->click();
    EXPECT_EQ(world.program->rows[1].direction, 1);
    // The scroll area is searched for again, as the redraw may have put a new one in place of the
    // first.
    EXPECT_EQ(world.editor->findChild<QScrollArea*>()->verticalScrollBar()->value(), scrolled);
}

TEST(PixelProgramEditor, TheNameTakesAnyTextAndAnUnsavedEditorKeepsItsEdits) {
    PixelEditorWorld world;
    PixelProgramEditor* editor = world.openEditor();
    editor->nameButton()->click();
    auto* dialog = world.shown<RenameDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->header()->title()->text(), "Enter the name");
    EXPECT_EQ(dialog->field()->text(), "Sunset");
    // An empty name is accepted like any other and not taken as a cancelled dialog, which would
    // have left "Sunset".
    world.type("");
    EXPECT_EQ(world.program->name, "");
    EXPECT_EQ(world.editor->nameLabel()->text(), "");
    // Closing does not save, yet it does not undo either: the editor works on the shared record
    // itself, so what was typed stays there.
    world.editor->header()->closeButton()->click();
    ASSERT_TRUE(world.over.closed());
    EXPECT_EQ(world.saved, 0);
    EXPECT_EQ(world.program->name, "") << "the record keeps the edit";
}

// A strip of two rows with a program repeated three times: the first row open with its two
// effects, the second of them with its status change; scrolled to its end when `lower`.
void shootPixelEditor(const QString& name, const char* type, bool lower) {
    PixelEditorWorld world(type, {{0, 60}, {60, 40}});
    world.program->repeat = true;
    // A count together with repeat brings up all blocks of the editor at once: the toggle, the
    // delay and the end button.
    world.program->rc = 3;
    world.program->delay = 1500;
    // Narrowed to 10 and 45, so that its labels differ from those of the untouched effect above
    // it.
    PixelRowProgram changing = world.effectOn(0);
    changing.offsetOff = 20;
    changing.min = 10;
    changing.max = 45;
    world.program->rows = {world.effectOn(0), changing, world.effectOn(1)};
    // The first callback opens the dialog and the second checks it; each gets the texts of the
    // language being shown, and both work on the one world above.
    test::ScreenshotGallery::shootDialog(
        name, QSize(900, 1000),
        [&world](const AppLocalizations& texts, QWidget* window) {
            // Set before the editor is built, so that its wording comes out in this language.
            world.language = texts.language();
            auto* editor = new PixelProgramEditor({.pixel = world.pixel, .program = world.program},
                                                  world.context);
            DialogRoute::open(window, editor);
            // Rows start open but effects do not; each title is tapped so that the controls
            // checked later exist.
            editor->rowCards()[0].effects[0]->titleButton()->click();
            editor->rowCards()[0].effects[1]->titleButton()->click();
        },
        [&world, lower](QWidget* shown, const AppLocalizations& texts) {
            auto* editor = dynamic_cast<PixelProgramEditor*>(shown);
            ASSERT_TRUE(editor);
            const Language language = texts.language();
            const auto& effects = editor->rowCards()[0].effects;
            ASSERT_EQ(effects.size(), 2u);
            test::expectHeader(editor, texts,
                               textIn(language, "ویرایش برنامه", "Edit program", "Edit program"));
            EXPECT_EQ(test::pixelEditorPlainText(editor->saveButton()),
                      textIn(language, "ذخیره", "Save", "Save"));
            EXPECT_EQ(editor->width(), 400);
            EXPECT_EQ(editor->height(), 800);
            if (lower) {
                auto* scroll = editor->findChild<QScrollArea*>();
                ASSERT_TRUE(scroll);
                // The second row and the status change lie further down, so they are checked only
                // after scrolling to the end.
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                test::expectShows(editor, textIn(language, "ردیف 2", "Row 2", "Row 2"));
                test::expectShows(editor, effects[1]->changeAfterButton()->text());
                test::expectShows(
                    editor, textIn(language, "تغییر وضعیت", "Status change", "Status change"));
                // The count here is the effect's own, 1 by default; the program's count of 3 is
                // looked for in the upper picture.
                test::expectShows(editor, pixelRepetitionsText(1, language));
                // The order of a button and its switch is compared by the reading direction of the
                // texts, unlike the pixel range below.
                test::expectBefore(effects[1]->statusButton(), effects[1]->statusSwitch(), texts);
            } else {
                test::expectShows(editor, textIn(language, "ردیف 1", "Row 1", "Row 1"));
                test::expectShows(editor, textIn(language, "افکت 1", "Effect 1", "Effect 1"));
                test::expectShows(editor, pixelRepetitionsText(3, language));
                // Looked for in Persian whatever the language, as this line has no other wording.
                test::expectShows(editor, QStringLiteral("تاخیر در تکرار : "));
                test::expectBefore(editor->nameButton(), editor->addEffectButton(), texts);
                test::expectBefore(editor->repeatButton(), editor->repeatSwitch(), texts);
            }
            for (PixelEffectCard* card : effects) {
                // Pixels count from the left in every language.
                EXPECT_LT(card->minLabel()->mapTo(editor, QPoint()).x(),
                          card->slider()->mapTo(editor, QPoint()).x());
                EXPECT_LT(card->slider()->mapTo(editor, QPoint()).x(),
                          card->maxLabel()->mapTo(editor, QPoint()).x());
                ASSERT_TRUE(card->levelButton());
            }
            if (language != Language::Persian) {
                // A line with only an English wording reads left to right in Arabic too.
                test::expectDrawnLeftOf(effects[0]->intervalButton(), "interval", "1");
                test::expectDrawnLeftOf(effects[0]->transmissionButton(), "Type", "Continuous");
            }
            EXPECT_EQ(effects[1]->minLabel()->text(), "10");
            EXPECT_EQ(effects[1]->maxLabel()->text(), "45");
            ASSERT_TRUE(effects[1]->changeAfterButton());
            // The first effect has no status change, so its card must lack this button even though
            // it is open.
            EXPECT_EQ(effects[0]->changeAfterButton(), nullptr);
            // A percent sign belongs to brightness: it has to be there on a dim strip and must be
            // absent on an rgb one.
            EXPECT_EQ(world.pixel->type == PixelType::dim,
                      effects[0]->levelButton()->text().contains(QStringLiteral("%")));
        });
}

TEST(PixelProgramEditor, ScreensOfADimAndAnRgbStrip) {
    // Each type is taken twice, at the top and scrolled to the end, under names that differ, such
    // as pixel-program-editor-dim and pixel-program-editor-dim-lower.
    for (const char* type : {"dim", "rgb"}) {
        shootPixelEditor(QStringLiteral("pixel-program-editor-%1").arg(type), type, false);
        shootPixelEditor(QStringLiteral("pixel-program-editor-%1-lower").arg(type), type, true);
    }
}

} // namespace
} // namespace halvoro
