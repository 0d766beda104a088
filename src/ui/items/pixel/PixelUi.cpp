/*
 * Adds the pixel presenter to the item table under `ItemTypes::pixel`, with a callback that opens
 * the program editor over the widget it is called from.
 */
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/pixel/PixelProgramEditor.h"
#include "ui/items/pixel/PixelView.h"
#include "ui/toolkit/frames/DialogRoute.h"

namespace halvoro {

void registerPixelUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    // Copied because the editor callback captures it by value and runs after this function has
    // returned, when the caller's `parts` may be gone.
    const ItemDialogContext context = parts.context;
    table.add(
        ItemTypes::pixel,
        makePixelPresenter({.context = context,
                            .showHelp = parts.showHelp,
                            .editProgram = [context](const std::shared_ptr<Pixel>& pixel,
                                                     std::shared_ptr<PixelProgram> program,
                                                     QWidget* from, std::function<void()> onSaved) {
                                // `program` and `onSaved` are this call's own copies, so they move
                                // into the editor.
                                DialogRoute::open(
                                    from, new PixelProgramEditor({.pixel = pixel,
                                                                  .program = std::move(program),
                                                                  .onSaved = std::move(onSaved)},
                                                                 context));
                            }}));
}

} // namespace halvoro
