/*
 * Registers the tracker's presenter in the table of item kinds, with a single tile source built
 * from the session's connection, clock and map settings.
 */
#include "core/support/AppSettings.h"
#include "core/support/AppVersion.h"
#include "ui/items/ItemPresenterTable.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/items/ItemUiList.h"
#include "ui/items/tracker/MapTileSource.h"
#include "ui/items/tracker/TrackerPresenter.h"

namespace halvoro {

void registerTrackerUi(ItemPresenterTable& table, const ItemScreenParts& parts) {
    const ItemSession& session = parts.session;
    // One tile cache for every tracker's maps, as long as the window lives.
    auto tiles = std::make_unique<MapTileSource>(
        session.http, session.clock,
        MapTileAddress{session.settings.mapTileServer, session.settings.mapTileApiKey,
                       QByteArrayLiteral("HalvoroDesktop/") +
                           QByteArray::fromStdString(session.statics.appVersion.text)});
    // Moving the source in turns it into the shared pointer the presenter's dialogs draw on;
    // `tiles` is empty afterwards and must not be used below this line.
    table.add(ItemTypes::tracker, makeTrackerPresenter(parts.context, std::move(tiles)));
}

} // namespace halvoro
