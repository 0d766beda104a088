/*
 * Lists the items of a building that can send a remote's codes and ties the remote to the one
 * pressed. The constructor filters the items once and builds either one button per candidate or a
 * "not found" text, so later changes to the building do not alter the list. A press leads to
 * assign(), which checks that the remote list can be saved before it touches the remote, then
 * saves, closes and reports.
 */
#include "ui/building/AssignRemoteToItemDialog.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace halvoro {

const char* const AssignRemoteToItemDialog::kTitle = "اختصاص ریموت به دستگاه";
const char* const AssignRemoteToItemDialog::kAssigned = "ریموت با موفقیت به دستگاه اختصاص داده شد";
const char* const AssignRemoteToItemDialog::kNotAssigned =
    "ریموت به دستگاه اختصاص داده نشد، لطفا دوباره تلاش کنید";

namespace {

constexpr int kTitleSize = 16;
constexpr int kTitlePadding = 12;
constexpr int kButtonGap = 8;

} // namespace

QString AssignRemoteToItemDialog::notFoundText(const URRemote& remote) {
    // Every type other than IR reads as "RF" here, although the filter may treat such a remote
    // differently.
    const char* kind = remote.type == RemoteType::IR ? "IR" : "RF";
    return QString::fromUtf8("هیچ آیتم ") + QLatin1String(kind) +
           QString::fromUtf8(" معتبری پیدا نشد");
}

AssignRemoteToItemDialog::AssignRemoteToItemDialog(std::shared_ptr<URRemote> remote,
                                                   Building& building, RemoteListSync& remoteLists,
                                                   const Snackbar& snackbar,
                                                   std::function<void()> onAssigned,
                                                   const ThemeColors& theme, QWidget* parent)
    : DialogForm(parent), remote_(std::move(remote)), building_(building.weak_from_this()),
      remoteLists_(remoteLists), snackbar_(snackbar), onAssigned_(std::move(onAssigned)) {
    auto* column = new QVBoxLayout(this);
    const auto items = getFilteredItems();
    if (items.empty()) {
        column->setContentsMargins(20, 20, 20, 20);
        // A null remote also ends here, since getFilteredItems() then returns nothing; the text is
        // left empty because there is no type to name.
        notFound_ =
            messageBox::message(remote_ ? notFoundText(*remote_) : QString(), theme.textColor);
        column->addWidget(notFound_, 1);
        return;
    }
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new QWidget;
    auto* buttons = new QVBoxLayout(list);
    buttons->setContentsMargins(10, 10, 10, 10);
    buttons->setSpacing(kButtonGap);
    for (const auto& item : items) {
        auto* button = new TextRowButton(QString::fromStdString(item->title()), kTitleSize,
                                         kTitlePadding, theme.simpleButtonStyle.foreground);
        theme.simpleButtonStyle.applyTo(*button);
        // The lambda holds the item by shared pointer, so it stays alive for the press even if the
        // building drops it meanwhile.
        connect(button, &QPushButton::clicked, this, [this, item] { assign(item); });
        buttons->addWidget(button);
        buttons_.push_back(button);
    }
    // The list takes only the height it needs.
    buttons->addStretch(1);
    column->addWidget(clearScrollArea(list));
}

QString AssignRemoteToItemDialog::title() const {
    return QString::fromUtf8(kTitle);
}

std::vector<std::shared_ptr<Item>> AssignRemoteToItemDialog::getFilteredItems() const {
    std::vector<std::shared_ptr<Item>> items;
    const auto building = building_.lock();
    // The building may be gone by now, and the remote may be null; both count as having no
    // candidates.
    if (!building || !remote_) return items;
    for (const auto& item : building->items())
        if (item && sendsRemoteCodes(*item, remote_->type)) items.push_back(item);
    return items;
}

void AssignRemoteToItemDialog::assign(const std::shared_ptr<Item>& item) {
    // The lock keeps the building alive until the method ends, so `remotes` stays valid during the
    // save.
    const auto building = building_.lock();
    const BuildingRemotes* remotes = building ? &building->remotes : nullptr;
    const Snackbar& snackbar = snackbar_;
    // The list refuses to save before it was loaded and its server version confirmed; the
    // remote must then stay as it is, and the user must not read that it was assigned.
    if (!remotes || !remotes->loaded() || !remotes->versionValid()) {
        closeDialog();
        snackbar.displaySnackbar({}, kNotAssigned);
        return;
    }
    // remote_ is not null here: buttons exist only when the filter found items, and it finds none
    // without a remote. Both ids are set before the save so that the saved remote carries the new
    // item and region.
    remote_->itemId = item->id;
    remote_->regionId = item->regionId;
    remoteLists_.saveRemote(*building, remote_);
    // The callback is copied, and the snackbar reference taken above, so that nothing is read from
    // the dialog after closeDialog(), which may end its life.
    const auto onAssigned = onAssigned_;
    closeDialog();
    if (onAssigned) onAssigned();
    snackbar.displaySnackbar({}, kAssigned);
}

} // namespace halvoro
