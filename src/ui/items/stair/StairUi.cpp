/*
 * Registers the presenter for ItemTypes::stair and wires its two dialogs to the session. The
 * presenter's configure callback opens StairConfigDialog, whose save function passes the light,
 * the new configuration and the completion callback on to one shared BuildingEditService.
 */
#include "core/services/session/BuildingEditService.h"
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/stair/StairConfigDialog.h"
#include "ui/items/stair/StairView.h"
#include "ui/toolkit/frames/DialogRoute.h"

namespace halvoro {

void registerStairUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    const ItemSession& session = parts.session;
    // Lives as long as the presenter; an answer after it went is dropped.
    auto edits = std::make_shared<BuildingEditService>(BuildingEditService::Parts{
        .auth = session.auth, .server = session.server, .flows = session.flows});
    // Copied because the callbacks run long after this function and its parts argument are gone.
    const ItemDialogContext context = parts.context;
    table.add(ItemTypes::stair,
              makeStairPresenter(
                  {.context = context,
                   .configure =
                       [edits, context](const std::shared_ptr<Stair>& stair, QWidget* from) {
                           // The save function holds its own reference to edits, so the service
                           // also stays alive while an open dialog keeps that function.
                           DialogRoute::open(from, new StairConfigDialog(
                                                       stair, context,
                                                       [edits](const std::shared_ptr<Stair>& light,
                                                               const StairConfig& config,
                                                               std::function<void(bool)> done) {
                                                           edits->editStair(light, config,
                                                                            std::move(done));
                                                       }));
                       },
                   .showHelp = parts.showHelp}));
}

} // namespace halvoro
