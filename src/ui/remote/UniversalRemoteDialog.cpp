/*
 * Shows the remotes of one universal remote item, or those without a device, as a grid of tiles
 * with controls to switch, synchronise, back up and add. item_ and showWithoutDevice_ decide what
 * redraw() lists, and a timer calls tick(), which redraws once the list's version passes
 * dialogVersion_. Adding starts in startAdd(), which puts a fresh draft in newRemote_; the IR path
 * fills it in through addIrRemote(), addFromIrDatabase() and takeIrFrame(). Callbacks from the
 * dialogs opened on the way hold a guarded pointer and do nothing once this dialog is gone.
 */
#include "ui/remote/UniversalRemoteDialog.h"

#include "core/model/building/Building.h"
#include "core/model/building/RemoteDevices.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/RemoteType.h"
#include "core/model/remote/URRemote.h"
#include "core/services/building/BuildingBoardRequests.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "ui/maintenance/backups/RemoteBackupDialogs.h"
#include "ui/remote/AddRemoteDialogs.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteNaming.h"
#include "ui/remote/RemotePickerDialog.h"
#include "ui/remote/RemoteSaving.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/RemoteTileGrid.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/AppbarButton.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/LineIcon.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace halvoro {

namespace {

constexpr int kControlIcon = 30;
constexpr int kTitleTextSize = 18;
constexpr int kTitleWidest = 220;

// The text or whole number of `record`'s `key`; empty or 0 for any other value.
std::string frameText(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}
std::int64_t frameInteger(const Json& record, const char* key) {
    const auto found = record.find(key);
    // A number written as 12.0 counts as a float, not an integer, and gives 0.
    return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

} // namespace

// The bar's controls are made before the opening steps, because redraw(), tick() and the turn
// animation use them without a null test.
UniversalRemoteDialog::UniversalRemoteDialog(const RemoteScreens& screens,
                                             std::shared_ptr<Building> building,
                                             std::shared_ptr<UniversalRemote> item, QWidget* parent)
    : DialogForm(parent), screens_(screens), building_(std::move(building)), item_(std::move(item)),
      timer_(screens.clock), turn_(new QVariantAnimation(this)),
      grid_(new RemoteTileGrid(&UniversalRemoteDialog::columnsAt)) {
    const ThemeColors& theme = screens.context.theme;

    auto* titleContent = new QWidget;
    auto* titleRow = new QHBoxLayout(titleContent);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(2);
    arrow_ = new SymbolView(Symbol::ArrowDown, theme.textColor, 24);
    titleText_ = new FittedLabel(QString(), kTitleTextSize, theme.textColor);
    titleText_->setMaximumWidth(kTitleWidest);
    titleRow->addWidget(arrow_);
    titleRow->addWidget(titleText_, 1);
    titleControl_ = new AppbarButton(titleContent, [this] { openPicker(); });
    sync_ =
        new LineIconButton(LineGlyph::refresh, theme.textColor, kControlIcon, [this] { sync(); });
    backup_ = symbolButton(Symbol::Backup, theme.textColor, kControlIcon, [this] { openBackup(); });
    add_ = symbolButton(Symbol::Add, theme.textColor, kControlIcon, [this] { startAdd(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(grid_);

    // Opening, in this order.
    if (!item_) {
        // With no item asked for, the building's first is taken. A building without items leaves
        // item_ null, which blanks the title and hides the add control.
        const auto items = universalRemotesOf(*building_);
        if (!items.empty()) item_ = items.front();
    }
    screens.boardRequests.remoteListOpening(*building_);
    turn_->setStartValue(0.0);
    turn_->setEndValue(1.0);
    turn_->setDuration(kTurnMs);
    // The animation runs from 0 to 1, so one run is one full turn of the icon.
    connect(turn_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { sync_->icon().setTurns(value.toDouble()); });
    screens.remoteLists.checkVersion(*building_);
    // Read after the check and before the drawing: a change that arrives later has a higher
    // version and makes tick() redraw, while the state drawn here does not.
    dialogVersion_ = building_->remotes.version();
    timer_.start(kVersionLookMs, [this] { tick(); });
    redraw();
}

UniversalRemoteDialog::~UniversalRemoteDialog() = default;

// No size of its own for portrait or landscape: the shared rule for dialogs decides.
QSizeF UniversalRemoteDialog::dialogSize(const QSizeF& window) const {
    return BaseDialogStructure::dialogSize(window, std::nullopt, std::nullopt);
}

QList<QWidget*> UniversalRemoteDialog::leftBar() {
    return {titleControl_, sync_, backup_, add_};
}

// Goes straight from two columns to four at the threshold, with no step of three.
int UniversalRemoteDialog::columnsAt(int width) {
    return width >= kFourColumnsFrom ? 4 : 2;
}

QAbstractButton* UniversalRemoteDialog::syncControl() const {
    return sync_;
}

qreal UniversalRemoteDialog::syncTurn() const {
    return turn_->currentValue().toDouble();
}

void UniversalRemoteDialog::tick() {
    try {
        // The add control follows whether the list may be changed, which the server's answers
        // decide while the dialog is open.
        showControls();
        const std::int64_t version = building_->remotes.version();
        if (dialogVersion_ >= version) return;
        redraw();
        // Noted after the redraw has succeeded. With 5 drawn and 7 in the list, a redraw that
        // throws leaves 5 here and the next tick tries again; after a good one, 7 >= 7 ends the
        // following ticks early.
        dialogVersion_ = version;
    } catch (const std::exception& error) {
        // A tick that fails leaves the grid as it was; the next one tries again.
        AppLogger::e(QStringLiteral("the remote list was not redrawn: %1").arg(error.what()));
    }
}

// item_ stays set while the remotes without device are listed, so that view is tested before the
// item's name.
void UniversalRemoteDialog::showControls() {
    titleText_->setText(showWithoutDevice_ ? QString::fromUtf8(RemotePickerDialog::kWithoutDevice)
                        : item_            ? QString::fromStdString(item_->name())
                                           : QString());
    arrow_->setVisible(universalRemotesOf(*building_).size() > 1 || showWithoutDevice_);
    // Needs an item, since a new remote takes its item id and region from it.
    add_->setVisible(item_ && mayChangeRemotes(screens_, *building_));
}

// Builds a full new set of tiles instead of patching the old one, so do not rely on a pointer to
// an earlier tile after this call.
void UniversalRemoteDialog::redraw() {
    showControls();
    std::vector<QWidget*> tiles;
    for (const auto& remote : building_->remotes.remoteList()) {
        // One of two filters applies: having no device, or carrying the item's id. In the second a
        // null item_ matches no remote.
        const bool shown = showWithoutDevice_ ? remoteWithoutDevice(*building_, *remote)
                                              : item_ && remote->itemId == item_->id;
        if (shown) tiles.push_back(remoteTile(screens_, building_, remote));
    }
    grid_->setTiles(std::move(tiles));
}

void UniversalRemoteDialog::openPicker() {
    RemotePickerDialog::Choices choices{.items = universalRemotesOf(*building_),
                                        .remotesWithoutDevice =
                                            !remotesWithoutDevice(*building_).empty(),
                                        .current = item_,
                                        .showWithoutDevice = showWithoutDevice_};
    // A lone item and no remote without device leave nothing to choose. A lone item beside such
    // remotes still opens the picker, as there are two lists to pick from.
    if (choices.items.size() <= 1 && !choices.remotesWithoutDevice) return;
    const QPointer<UniversalRemoteDialog> self(this);
    openDialog(this,
               new RemotePickerDialog(
                   std::move(choices),
                   [self](const std::shared_ptr<UniversalRemote>& chosen) {
                       if (!self) return;
                       // Choosing an item must also end the view of remotes without device, which
                       // would otherwise go on overriding it in redraw().
                       self->item_ = chosen;
                       self->showWithoutDevice_ = false;
                       self->redraw();
                   },
                   [self] {
                       if (!self) return;
                       // item_ is kept, so the picker still receives it as the current item next
                       // time.
                       self->showWithoutDevice_ = true;
                       self->redraw();
                   },
                   screens_.context.language, screens_.context.theme),
               screens_.context.theme);
}

void UniversalRemoteDialog::sync() {
    // A second press turns the icon again from the start.
    turn_->stop();
    turn_->start();
    // The grid is not redrawn here: if the check raises the list's version, a later tick() sees
    // it. The icon makes its turn whatever the check brings.
    screens_.remoteLists.checkVersion(*building_);
}

// The callback redraws directly instead of waiting for the version test in tick().
void UniversalRemoteDialog::openBackup() {
    const QPointer<UniversalRemoteDialog> self(this);
    RemoteBackupRestoreDialog::open(this,
                                    BackupScreens{screens_.context.theme, screens_.context.language,
                                                  screens_.clock, screens_.context.snackbar,
                                                  screens_.server, screens_.auth},
                                    screens_.remoteLists, building_, [self] {
                                        if (self) self->redraw();
                                    });
}

void UniversalRemoteDialog::startAdd() {
    if (!item_) return;
    const Language language = screens_.context.language;
    // The callbacks below work on this one object. Nothing in this method puts it in the
    // building's list, so starting to add does not by itself change the list.
    newRemote_ = std::make_shared<URRemote>(
        building_->id, item_->id,
        textIn(language, "ریموت جدید", "New remote", "New remote").toStdString(), item_->regionId);
    const QPointer<UniversalRemoteDialog> self(this);
    // An item that passes the IR test takes the IR path and returns; one that fails it is treated
    // as RF without a further test.
    if (sendsRemoteCodes(*item_, RemoteType::IR)) {
        openDialog(this,
                   new AddIRRemoteDialog(screens_,
                                         [self](std::int64_t choice, RemoteType type) {
                                             if (self) self->addIrRemote(choice, type);
                                         }),
                   screens_.context.theme);
        return;
    }
    newRemote_->type = RemoteType::RF;
    newRemote_->deepLearn = true;
    newRemote_->viewType = 19;
    // Copied for the callbacks, so the remote goes to the item it was started for even if item_
    // changes meanwhile.
    const auto item = item_;
    openDialog(this,
               new AddRFRemoteDialog(
                   screens_, newRemote_,
                   [self, item](std::shared_ptr<URRemote> chosen) {
                       if (!self) return;
                       // The dialog may hand back a remote other than the draft it was given, so
                       // newRemote_ follows it before the editor opens.
                       self->newRemote_ = chosen;
                       openRemoteEditor(self->screens_, self->building_, item, chosen,
                                        /*closesOnTapOutside=*/false, self);
                   },
                   [self, item] {
                       if (self)
                           openRemoteCopy(self->screens_, self->building_, item, RemoteType::RF,
                                          self);
                   }),
               screens_.context.theme);
}

// Three values of `choice` name a way of adding and the rest are taken as device kinds of the IR
// database, so a kind must not share its number with kCopy, kAirConditioner or kRaw.
void UniversalRemoteDialog::addIrRemote(std::int64_t choice, RemoteType type) {
    // Held apart from newRemote_, which a later startAdd() replaces: the naming callbacks still
    // finish the remote they were opened for.
    const auto draft = newRemote_;
    const auto item = item_;
    draft->type = type;
    const QPointer<UniversalRemoteDialog> self(this);
    if (choice == AddIRRemoteDialog::kCopy) {
        // A copy gets the item and the type but not the draft.
        openRemoteCopy(screens_, building_, item, RemoteType::IR, this);
    } else if (choice == AddIRRemoteDialog::kAirConditioner) {
        // Name and deepLearn are set in the callback, so the draft keeps its default name until
        // the question is answered.
        askRemoteName(
            screens_, draft->name, /*closesOnTapOutside=*/false,
            [self, draft, item](const std::string& name) {
                if (!self) return;
                draft->name = name;
                draft->deepLearn = true;
                openAcLearning(self->screens_, self->building_, item, draft, self);
            },
            this);
    } else if (choice == AddIRRemoteDialog::kRaw) {
        // Named in the same way, but goes on to the general editor instead of the learning dialog.
        askRemoteName(
            screens_, draft->name, /*closesOnTapOutside=*/true,
            [self, draft, item](const std::string& name) {
                if (!self) return;
                draft->name = name;
                draft->deepLearn = true;
                openRemoteEditor(self->screens_, self->building_, item, draft,
                                 /*closesOnTapOutside=*/true, self);
            },
            this);
    } else {
        addFromIrDatabase(choice);
    }
}

// The device kind serves twice, as the draft's viewType and as the kind to search for. The draft
// is marked before the search, so takeIrFrame() has just the brand and frame to add.
void UniversalRemoteDialog::addFromIrDatabase(std::int64_t deviceKind) {
    const auto draft = newRemote_;
    draft->viewType = deviceKind;
    draft->isRaw = true;
    draft->rawFormatFixed = true;
    draft->deepLearn = true;
    const QPointer<UniversalRemoteDialog> self(this);
    chooseFromIrDatabase(
        screens_, item_, deviceKind,
        [self](const IrFrameChoice& found) {
            if (self) self->takeIrFrame(found);
        },
        this);
}

// Ends the database path in one of two ways: an ordinary remote opens in the editor with brand and
// frame filled in, while an air conditioner is named and then saved without the editor, with the
// buttons that came with the choice.
void UniversalRemoteDialog::takeIrFrame(const IrFrameChoice& found) {
    const auto draft = newRemote_;
    if (!draft) return;
    // A missing or ill-typed field becomes empty text or 0 and does not stop the adding; an id
    // sent as the text "12" gives 0.
    draft->brand = frameText(found.brand, "name");
    draft->brandId = frameInteger(found.brand, "id");
    draft->frameName = frameText(found.frame, "name");
    draft->frameId = frameInteger(found.frame, "id");
    if (!found.airConditioner) {
        openRemoteEditor(screens_, building_, item_, draft, /*closesOnTapOutside=*/false, this);
        return;
    }
    const QPointer<UniversalRemoteDialog> self(this);
    // The buttons are copied into the callback, because `found` is a reference that need not live
    // until the user has entered a name.
    renameNewRemote(
        screens_, draft->name, /*closesOnTapOutside=*/true,
        [self, draft, buttons = found.buttons](const std::string& name) {
            if (!self) return;
            draft->name = name;
            draft->ac = true;
            draft->acButtons = buttons;
            // Tested after the naming, not before, since the answer may change while the question
            // is open.
            if (remoteListSavable(self->screens_, *self->building_))
                self->screens_.remoteLists.saveRemote(*self->building_, draft);
            self->redraw();
        },
        this);
}

// --- the way in

void openRemoteList(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<UniversalRemote>& item, QWidget* from) {
    // A null `item` opens the dialog on the building's first universal remote item.
    openDialog(from, new UniversalRemoteDialog(screens, building, item), screens.context.theme);
}

} // namespace halvoro
