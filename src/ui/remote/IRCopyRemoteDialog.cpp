/*
 * Lets the user pick one of a building's remotes of a given type and copies it to an item under a
 * new name. A tap on a tile asks for the name, and the answer leads to copy(), which duplicates
 * the source, attaches the duplicate to the item, saves it and closes the dialog. The tile and
 * name callbacks hold a guarded pointer to the dialog, as they may run after it is gone.
 */
#include "ui/remote/IRCopyRemoteDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/RemoteType.h"
#include "core/model/remote/URRemote.h"
#include "core/services/building/RemoteListSync.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteNaming.h"
#include "ui/remote/RemoteSaving.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/RemoteTileGrid.h"
#include "ui/toolkit/UiText.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

// `building` must not be null, while a null `item` is accepted and makes copy() save nothing. The
// grid has two columns at every width.
IRCopyRemoteDialog::IRCopyRemoteDialog(const RemoteScreens& screens,
                                       std::shared_ptr<Building> building,
                                       std::shared_ptr<UniversalRemote> item, RemoteType type,
                                       QWidget* parent)
    : DialogForm(parent), screens_(screens), building_(std::move(building)), item_(std::move(item)),
      grid_(new RemoteTileGrid([](int) { return 2; })) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(grid_);
    std::vector<QWidget*> tiles;
    const QPointer<IRCopyRemoteDialog> self(this);
    for (const auto& remote : building_->remotes.remoteList()) {
        if (remote->type != type) continue;
        // The callback shares ownership of the source remote, so it stays valid while the name is
        // being asked, even if it leaves the building's list meanwhile.
        tiles.push_back(remoteTile(screens, building_, remote, [self, remote] {
            if (!self) return;
            renameNewRemote(
                self->screens_, {}, /*closesOnTapOutside=*/true,
                [self, remote](const std::string& name) {
                    if (self) self->copy(remote, name);
                },
                self);
        }));
    }
    grid_->setTiles(std::move(tiles));
}

QString IRCopyRemoteDialog::title() const {
    return textIn(screens_.context.language, "ریموت را انتخاب کنید", "Select remote",
                  "Select remote");
}

// Takes the whole window up to the limits: 360 by 900 gives 360 by 800.
QSizeF IRCopyRemoteDialog::dialogSize(const QSizeF& window) const {
    return {std::min(window.width(), 400.0), std::min(window.height(), 800.0)};
}

void IRCopyRemoteDialog::copy(const std::shared_ptr<URRemote>& source, const std::string& name) {
    Building& building = *building_;
    // Without an item, or when the list cannot be saved, nothing is copied or removed, but the
    // dialog still closes.
    if (item_ && remoteListSavable(screens_, building)) {
        // Through its written form, so every field, row, key and code is the copy's own.
        auto made = std::make_shared<URRemote>(URRemote::fromJson(source->toJson()));
        made->name = name;
        // Identity and owner are set after the parse, so they replace whatever was read from the
        // source's written form.
        made->createId();
        made->regionId = item_->regionId;
        made->itemId = item_->id;
        // A remote whose item is gone could be shown nowhere else: it moves to the new item.
        if (!findUniversalRemote(building, source->itemId))
            building.remotes.removeRemotes({source});
        // Comes last, once the copy is complete and a source without an item has been taken out of
        // the list; `made` is given away here and is not to be used afterwards.
        screens_.remoteLists.saveRemote(building, std::move(made));
    }
    closeDialog();
}

// --- the way in

void openRemoteCopy(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<UniversalRemote>& item, RemoteType type, QWidget* from) {
    openDialog(from, new IRCopyRemoteDialog(screens, building, item, type), screens.context.theme,
               /*closesOnTapOutside=*/false);
}

} // namespace halvoro
