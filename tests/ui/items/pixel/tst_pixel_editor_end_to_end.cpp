// A pixel program composed through the editor's controls against the simulated board on loopback
// UDP: stored, listed and played there.
#include "../../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "PixelEditorDialogs.h"
#include "PixelOnBoard.h"
#include "core/link/FtpTransfers.h"
#include "core/model/items/pixel/Pixel.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/items/pixel/PixelEffectCard.h"
#include "ui/items/pixel/PixelProgramEditor.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Composed through the editor's controls, saved to the simulated board over loopback UDP,
// listed and played there. A save the board refuses keeps the editor open with its edits.
TEST(PixelProgramEditorOnBoard, AComposedProgramIsStoredListedAndPlayed) {
    // The board, its app and the strip are members of this fixture, so it is declared first and
    // outlives the window and editor below.
    test::PixelOnBoard onBoard;
    ASSERT_NO_FATAL_FAILURE(onBoard.start());
    test::SimulatedBoardWorld& board = onBoard.board;
    const std::int64_t stripId = onBoard.stripId;
    const auto strip = onBoard.strip;
    // Filled by the strip's own signal, so a name in it means the strip reported a run, not merely
    // that a run was asked for.
    std::vector<std::string> ran;
    QObject::connect(strip.get(), &Pixel::programRan, strip.get(),
                     [&ran](const std::string& name) { ran.push_back(name); });
    const ItemDialogContext context = onBoard.context();
    QWidget window;
    window.resize(1280, 1000);
    window.show();

    // The editor works on this same shared object, so the checks below read its edits without
    // asking the editor.
    auto program = std::make_shared<PixelProgram>(PixelProgram::create(stripId, "", "336005"));
    // An effect of a row the strip no longer has: not shown, but written as it is.
    PixelRowProgram stray = PixelRowProgram::over(strip->devices.at(0), false);
    stray.rowId = 99;
    stray.tr = 1;
    // The stray effect takes index 0, so the one added through the controls lands at index 1 of
    // the program while its row's card lists it at index 0.
    program->rows = {stray};
    int saved = 0;
    auto* editor = new PixelProgramEditor(
        {.pixel = strip, .program = program, .onSaved = [&saved] { ++saved; }}, context);
    // Becomes null once the route is destroyed, which is how the test tells an open editor from a
    // closed one.
    QPointer<DialogRoute> route = DialogRoute::open(&window, editor);

    editor->nameButton()->click();
    test::pixelEditorType(&window, "Sunset");
    editor->addEffectButton()->click();
    auto* rows = test::waitForDialogWidget<PickerList>(&window);
    ASSERT_TRUE(rows);
    rows->entries().at(0)->click();
    ASSERT_EQ(editor->rowCards().at(0).effects.size(), 1u);
    // The title opens the effect's card, whose controls are reached only while it is open.
    editor->rowCards()[0].effects[0]->titleButton()->click();
    editor->rowCards()[0].effects[0]->transmissionButton()->click();
    auto* types = test::waitForDialogWidget<PickerList>(&window);
    ASSERT_TRUE(types);
    // The entry's index is the value written: the third entry gives tr 2.
    types->entries().at(2)->click();
    editor->repeatSwitch()->click();
    // The toggle exists only after the repeat switch is on; its second segment asks for the count
    // typed next.
    editor->repetitionsToggle()->segment(1)->click();
    test::pixelEditorType(&window, "2");
    ASSERT_EQ(program->rows.size(), 2u);
    EXPECT_EQ(program->name, "Sunset");
    EXPECT_EQ(program->rows[1].tr, 2);
    EXPECT_EQ(program->rc, 2);
    EXPECT_TRUE(program->repeat);

    // An empty transfer list says only that the save has ended, refused or not, so the outcome is
    // checked separately.
    const auto transfersDone = [&board] { return board.app().fileTransfers().list().empty(); };
    boardsim::FileFaults refused;
    refused.refuseStart = 1;
    board.simulator->setFileFaults(refused);
    editor->saveButton()->click();
    ASSERT_TRUE(test::waitUntil(transfersDone));
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(route.isNull()) << "a refused save leaves the editor open";
    EXPECT_EQ(program->name, "Sunset");

    // With the fault gone, the same button writes the edits that survived the refusal.
    board.simulator->setFileFaults({});
    editor->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return saved == 1 && route.isNull(); }));
    const QString path = QStringLiteral("/0:/Pixel_") + QString::number(stripId) + "/336005";
    const auto file = board.simulator->fileStore().get(path);
    ASSERT_TRUE(file.has_value());
    // The stored file is the program's text followed by one zero byte, and fromFile has to read it
    // with that byte in place.
    EXPECT_EQ(*file, program->fileText() + '\0');
    const PixelProgram stored = PixelProgram::fromFile(*file);
    EXPECT_EQ(stored, *program);
    ASSERT_EQ(stored.rows.size(), 2u);
    EXPECT_EQ(stored.rows[0], stray);
    EXPECT_TRUE(file->contains(R"("rId":99)")) << file->toStdString();

    // The strip's list catches up after the save without the test asking for it, hence the wait.
    ASSERT_TRUE(test::waitUntil(
        [&strip] { return strip->programs.size() == 1 && strip->programs[0].name == "Sunset"; }));
    EXPECT_EQ(strip->programs[0].id, "336005");
    // Played by id, reported by name: "336005" goes in and "Sunset" comes back.
    strip->playProgram("336005");
    ASSERT_TRUE(test::waitUntil([&ran] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"Sunset"});
    ASSERT_TRUE(test::waitUntil(transfersDone));
}

} // namespace
} // namespace halvoro
