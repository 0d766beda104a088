// A pixel strip's programs worked from its dialog against the simulated board on loopback UDP:
// a program stored on the board is listed, read into the editor, copied under a new id without
// writing, played and deleted, and the strip's messages of a save and a run show.
#include "../../toolkit/DialogWindow.h"
#include "../ShownWidget.h"
#include "../swl/ShownDialogs.h"
#include "BoardSimulator.h"
#include "PixelEditorDialogs.h"
#include "PixelOnBoard.h"
#include "core/model/items/pixel/Pixel.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/pixel/PixelDialog.h"
#include "ui/items/pixel/PixelEffectCard.h"
#include "ui/items/pixel/PixelProgramEditor.h"
#include "ui/items/pixel/PixelView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QAbstractButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The program is saved through the strip itself, then opened, copied, played and deleted with the
// dialog's buttons. A callback that only records what it is handed stands in for the editor, so
// the program passed on can be compared whole.
TEST(PixelEndToEnd, AStoredProgramIsOpenedCopiedPlayedAndDeletedFromTheDialog) {
    test::PixelOnBoard onBoard;
    ASSERT_NO_FATAL_FAILURE(onBoard.start());
    test::SimulatedBoardWorld& board = onBoard.board;
    const std::int64_t stripId = onBoard.stripId;
    const auto strip = onBoard.strip;

    const ItemDialogContext context = onBoard.context();
    std::vector<std::shared_ptr<PixelProgram>> edited;
    const auto presenter = makePixelPresenter(
        {.context = context,
         .editProgram =
             [&edited](const std::shared_ptr<Pixel>&, std::shared_ptr<PixelProgram> program,
                       QWidget*, std::function<void()>) { edited.push_back(std::move(program)); }});
    std::unique_ptr<QWidget> tile(presenter->makeView(*strip));
    // Capturing starts before the save, so its message cannot be missed.
    CapturedSnackbars snackbars(board.app().snackbar());
    const auto shown = [&snackbars](const std::string& message) {
        // Looks for the message under an empty title anywhere in the list, so other messages
        // before or after it do not matter.
        return std::find(snackbars.shown.begin(), snackbars.shown.end(),
                         std::make_pair(std::string(), message)) != snackbars.shown.end();
    };

    PixelProgram sunset = PixelProgram::create(stripId, "Sunset", "336005");
    // The true gives the effect brightness levels instead of colours, and the file has to bring
    // that kind back for the comparison with the opened program.
    sunset.rows = {PixelRowProgram::over(PixelRow(4, 1, 100, 0, 60), true)};
    // The result only tells that the save was accepted at the call; the message awaited next tells
    // that it succeeded.
    ASSERT_TRUE(strip->saveProgram(sunset));
    ASSERT_TRUE(test::waitUntil([&] { return shown("Program pixel item saved successfully"); }));
    // Ends in a slash, so that a program's id appended to it names its file: for a strip 7 and id
    // 336005 that is /0:/Pixel_7/336005.
    const QString stored = QStringLiteral("/0:/Pixel_%1/").arg(stripId);

    test::DialogOverWindow over{{1280, 800}};
    presenter->onLongClick(strip, &over.window);
    auto* dialog = test::waitShown<PixelDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->programButtons().size() == 1; }))
        << "the board lists the program";

    dialog->programButtons()[0]->click();
    // The program is read from the board first, so the callback comes some time after the click.
    ASSERT_TRUE(test::waitUntil([&] { return edited.size() == 1; }));
    EXPECT_EQ(*edited[0], sunset) << "read from the board's file";

    // The copy reaches the same callback as a second entry: same rows, the name with " - Copy"
    // added, and an id of its own, so that saving it would not overwrite the source.
    dialog->copyButtons()[0]->click();
    ASSERT_TRUE(test::waitUntil([&] { return edited.size() == 2; }));
    EXPECT_EQ(edited[1]->name, "Sunset - Copy");
    ASSERT_TRUE(edited[1]->id.has_value());
    EXPECT_NE(*edited[1]->id, "336005") << "a new id";
    EXPECT_EQ(edited[1]->rows, sunset.rows);
    EXPECT_FALSE(
        board.simulator->fileStore().exists(stored + QString::fromStdString(*edited[1]->id)))
        << "nothing is written before the editor saves";

    // The dialog's button lists run in parallel: index 0 of the play, copy and delete buttons
    // belongs to the program at index 0.
    dialog->playButtons()[0]->click();
    ASSERT_TRUE(test::waitUntil([&] { return shown("Program Sunset run Successfully"); }));

    // Deleting is confirmed first; the click on Ok is what sends it to the board.
    dialog->deleteButtons()[0]->click();
    test::buttonReading(test::waitForShown<ConfirmationDialog>(), "Ok")->click();
    ASSERT_TRUE(test::waitUntil(
        [&] { return !board.simulator->fileStore().exists(stored + QStringLiteral("336005")); }));
    // Asked for only after the file is gone, so the new listing cannot bring the program back.
    strip->getPixelPrograms();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->programButtons().empty(); }));
    // Lets the last transfer finish before the board and the app are torn down.
    ASSERT_TRUE(test::waitUntil([&] { return board.app().fileTransfers().list().empty(); }));
}

// The whole way a user takes: a new program named in the strip's dialog, composed in the editor
// the dialog opens, saved to the board, listed in the dialog and played from it.
TEST(PixelEndToEnd, AProgramAddedInTheDialogIsComposedSavedListedAndPlayed) {
    test::PixelOnBoard onBoard;
    ASSERT_NO_FATAL_FAILURE(onBoard.start());
    test::SimulatedBoardWorld& board = onBoard.board;
    const std::int64_t stripId = onBoard.stripId;
    const auto strip = onBoard.strip;
    // An effect needs a row to cover; without one the row picker below would have no first entry.
    ASSERT_FALSE(strip->devices.empty());

    // Captured by value in the callback below, which runs only later, when the dialog opens a
    // program.
    const ItemDialogContext context = onBoard.context();
    // As the window wires it: the dialog opens its programs in the real editor.
    const auto presenter = makePixelPresenter(
        {.context = context,
         .editProgram = [context](const std::shared_ptr<Pixel>& pixel,
                                  std::shared_ptr<PixelProgram> program, QWidget* from,
                                  std::function<void()> onSaved) {
             // The dialog's onSaved travels on into the editor, so the dialog's side hears of a
             // save made there.
             DialogRoute::open(from, new PixelProgramEditor({.pixel = pixel,
                                                             .program = std::move(program),
                                                             .onSaved = std::move(onSaved)},
                                                            context));
         }});
    std::unique_ptr<QWidget> tile(presenter->makeView(*strip));
    CapturedSnackbars snackbars(board.app().snackbar());
    const auto shown = [&snackbars](const std::string& message) {
        return std::find(snackbars.shown.begin(), snackbars.shown.end(),
                         std::make_pair(std::string(), message)) != snackbars.shown.end();
    };

    test::DialogOverWindow over{{1280, 1000}};
    presenter->onLongClick(strip, &over.window);
    auto* dialog = test::waitShown<PixelDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->addButton()->click();
    // The dialog asks for a name first and opens the editor once it is accepted.
    test::pixelEditorType(&over.window, "Evening");
    auto* editor = test::waitShown<PixelProgramEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->program().name, "Evening");
    editor->addEffectButton()->click();
    auto* rows = test::waitForDialogWidget<PickerList>(&over.window);
    ASSERT_TRUE(rows);
    rows->entries().at(0)->click();
    ASSERT_EQ(editor->program().rows.size(), 1u);
    // Read now because a successful save closes the editor, after which its pointer must not be
    // used. A missing id becomes an empty string and fails the next check.
    const std::string id = editor->program().id.value_or("");
    ASSERT_FALSE(id.empty());

    editor->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return shown("Program pixel item saved successfully"); }));
    EXPECT_TRUE(board.simulator->fileStore().exists(
        QStringLiteral("/0:/Pixel_%1/%2").arg(stripId).arg(QString::fromStdString(id))));
    // The dialog stayed open beneath the editor, so the pointer taken earlier is still good and
    // its list fills in place.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->programButtons().size() == 1; }))
        << "the board lists the saved program in the dialog";

    dialog->playButtons()[0]->click();
    // The message carries the name typed at the start, which has now gone through the editor, the
    // board's file and the listing.
    ASSERT_TRUE(test::waitUntil([&] { return shown("Program Evening run Successfully"); }));
    ASSERT_TRUE(test::waitUntil([&] { return board.app().fileTransfers().list().empty(); }));
}

} // namespace
} // namespace halvoro
