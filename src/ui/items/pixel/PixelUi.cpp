#include "core/model/items/pixel/PixelProgram.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/pixel/PixelView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"

namespace halvoro {

void registerPixelUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    const ItemDialogContext context = parts.context;
    table.add(ItemTypes::pixel,
              makePixelPresenter({.context = context,
                                  .showHelp = parts.showHelp,
                                  // The program editor is still to come: a program opened says so.
                                  .editProgram = [context](std::shared_ptr<PixelProgram> program,
                                                           QWidget* from, std::function<void()>) {
                                      const AppLocalizations texts(context.language);
                                      DialogRoute::open(
                                          from,
                                          new DetailsDialog(QString::fromStdString(program->name),
                                                            uiText(texts.notAvailableYet()), {},
                                                            texts, context.theme));
                                  }}));
}

} // namespace halvoro
