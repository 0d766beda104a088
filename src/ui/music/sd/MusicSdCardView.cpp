/*
 * Shows one folder of a player's SD card as a grid of tiles under a row of actions, and hands
 * presses to a MusicSdController. The controller's changed signal runs redraw, which reads the
 * player, the controller and the computer's songs afresh and builds new tiles. The upload queue's
 * signal runs redrawBar alone, so progress steps do not rebuild the grid. Rename and confirmation
 * dialogs answer later, through callbacks that hold the view in a QPointer. Refusals come back as
 * a signal and end in say, together with the message of a cancelled upload.
 */
#include "ui/music/sd/MusicSdCardView.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/music/sd/MusicSdController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace halvoro {
namespace {

// The upper limit of a tile's width, not its usual width: relayTiles rounds the column count up,
// so tiles come out this wide or narrower.
constexpr int kSdTileWidth = 150;
constexpr int kSdTileGap = 10;
// Tiles are 0.8 as wide as high.
constexpr double kSdTileAspect = 0.8;
constexpr int kSdActionIcon = 24;
constexpr int kSdTileIcon = 48;
const QColor kSdIndigo{63, 81, 181};

// The button shows an icon without text, so the name goes into the tooltip and the accessible
// name. It is returned without a parent and gets one once the bar joins the view's layout.
QToolButton* sdAction(Symbol symbol, const QString& name, const ThemeColors& theme) {
    auto* button = new QToolButton;
    button->setIcon(symbolIcon(symbol, theme.textColor, kSdActionIcon));
    button->setIconSize(QSize(kSdActionIcon, kSdActionIcon));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}

// Whatever is not a folder gets the play arrow, including files of type other, which a press does
// not play.
Symbol sdSymbolOf(const Song& entry) {
    return entry.fileType == FileType::folder_sd ? Symbol::Folder : Symbol::PlayArrow;
}

} // namespace

// Theme, language and snackbar are kept by reference or pointer, not copied, so the objects behind
// them must outlive the view.
MusicSdCardView::MusicSdCardView(std::shared_ptr<MusicPlayer> player,
                                 const ItemDialogContext& context, Parts parts, QWidget* parent)
    : MusicSdCardView(std::move(player), context.theme, context.language, &context.snackbar,
                      std::move(parts), parent) {}

// The null snackbar belongs with browseOnly: askNewFolder and renameFolder dereference it, so they
// must not be reached in this mode. redrawBar hides the editing buttons and a long press returns
// early to keep to that.
MusicSdCardView::MusicSdCardView(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                                 const Language& language, QWidget* parent)
    : MusicSdCardView(std::move(player), theme, language, nullptr,
                      Parts{.localSongs = {}, .browseOnly = true}, parent) {}

// Fields are initialised in the order the class declares them: player_ has to come before
// controller_, which is built from it, and grid_ before gridLayout_.
MusicSdCardView::MusicSdCardView(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                                 const Language& language, const Snackbar* snackbar, Parts parts,
                                 QWidget* parent)
    : QWidget(parent), player_(std::move(player)), theme_(theme), language_(language),
      snackbar_(snackbar), parts_(std::move(parts)),
      controller_(new MusicSdController(player_, this)), back_(new QPushButton), path_(new QLabel),
      notice_(new QLabel), copyRow_(new QWidget), copyLabel_(new QLabel),
      copyProgress_(new QProgressBar), copyCancel_(new QPushButton), grid_(new QWidget),
      gridLayout_(new QGridLayout(grid_)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    auto* bar = new QHBoxLayout;
    back_->setText(textIn(language, "بازگشت", "Back", "Back"));
    // Back points against the reading direction: left in English, right in the two right-to-left
    // languages.
    back_->setIcon(
        symbolIcon(language == Language::English ? Symbol::ArrowLeft : Symbol::ArrowRight,
                   theme.textColor, kSdActionIcon));
    theme.simpleButtonStyle.applyTo(*back_);
    connect(back_, &QPushButton::clicked, controller_, &MusicSdController::returnBackPressed);
    bar->addWidget(back_);
    path_->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(theme.textColor.name()));
    // A path reads from left to right in Persian and Arabic too, so the label does not take over
    // the direction of the window.
    path_->setLayoutDirection(Qt::LeftToRight);
    bar->addWidget(path_, 1);
    refresh_ =
        sdAction(Symbol::Refresh, textIn(language, "بارگذاری دوباره", "Refresh", "تحديث"), theme);
    cut_ = sdAction(Symbol::ArrowRight, textIn(language, "برش", "Cut", "قص"), theme);
    selectAll_ = sdAction(Symbol::CheckCircle,
                          textIn(language, "انتخاب همه", "Select all", "تحديد الكل"), theme);
    paste_ = sdAction(Symbol::Copy, textIn(language, "چسباندن", "Paste", "لصق"), theme);
    newFolder_ =
        sdAction(Symbol::Add, textIn(language, "پوشه جدید", "New folder", "مجلد جديد"), theme);
    delete_ = sdAction(Symbol::Delete, textIn(language, "حذف", "Delete", "Delete"), theme);
    count_ = new QPushButton;
    count_->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 12px; "
                                         "padding: 4px 10px;")
                              .arg(kSdIndigo.name()));
    // What the controller can do alone is connected to it directly. Paste, new folder and delete
    // go through the view, because they add the computer's songs or open a dialog first.
    connect(refresh_, &QToolButton::clicked, controller_, &MusicSdController::refreshPage);
    connect(cut_, &QToolButton::clicked, controller_, &MusicSdController::cut);
    connect(selectAll_, &QToolButton::clicked, controller_, &MusicSdController::selectAll);
    connect(paste_, &QToolButton::clicked, this, &MusicSdCardView::paste);
    connect(newFolder_, &QToolButton::clicked, this, &MusicSdCardView::askNewFolder);
    connect(delete_, &QToolButton::clicked, this, &MusicSdCardView::askDelete);
    connect(count_, &QPushButton::clicked, controller_, &MusicSdController::clearSelection);
    // The list names QWidget* explicitly because it mixes tool buttons with a push button, from
    // which no common type could be deduced.
    for (QWidget* action : std::initializer_list<QWidget*>{refresh_, cut_, selectAll_, paste_,
                                                           newFolder_, delete_, count_})
        bar->addWidget(action);
    column->addLayout(bar);

    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: #e57373; font-weight: bold;"));
    notice_->hide();
    column->addWidget(notice_);

    auto* copyLine = new QHBoxLayout(copyRow_);
    copyLine->setContentsMargins(0, 0, 0, 0);
    copyLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    copyLine->addWidget(copyLabel_, 1);
    copyProgress_->setRange(0, 100);
    copyLine->addWidget(copyProgress_, 1);
    copyCancel_->setText(textIn(language, "لغو", "Cancel", "إلغاء"));
    theme.simpleButtonStyle.applyTo(*copyCancel_);
    connect(copyCancel_, &QPushButton::clicked, this, &MusicSdCardView::cancelUploads);
    copyLine->addWidget(copyCancel_);
    copyRow_->hide();
    column->addWidget(copyRow_);

    gridLayout_->setSpacing(kSdTileGap);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    // Keeps a few rows together at the top instead of spreading them over the height of the scroll
    // area.
    gridLayout_->setAlignment(Qt::AlignTop);
    column->addWidget(clearScrollArea(grid_), 1);

    connect(controller_, &MusicSdController::changed, this, &MusicSdCardView::redraw);
    connect(controller_, &MusicSdController::refused, this, &MusicSdCardView::showRefusal);
    // The controller asked for its first listing while it was being constructed, before the
    // signals above were connected, so the present state is drawn once by hand. This has to stay
    // last: redrawBar uses the action buttons, which are created in this body.
    redraw();
}

MusicSdCardView::~MusicSdCardView() = default;

// Relies on relayTiles creating each tile as a direct child of the grid. The order is that of
// creation, which is the order of the listing.
QList<QToolButton*> MusicSdCardView::tiles() const {
    return grid_->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

// Compares the sdName property and not the button's text, since a long name is shortened there.
QToolButton* MusicSdCardView::tile(const QString& name) const {
    for (QToolButton* each : tiles())
        if (each->property("sdName").toString() == name) return each;
    return nullptr;
}

void MusicSdCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tiles' height follows their width.
    if (event->size().width() != event->oldSize().width()) relayTiles();
}

// The source is asked at each call, so a controller that turns up later is noticed at the next
// redraw. Comparing with followed_ prevents a second connection to the same object. As a QPointer
// it turns null when that object dies, so even a successor at the same address is connected.
MusicDeviceController* MusicSdCardView::localSongs() {
    MusicDeviceController* device = parts_.localSongs ? parts_.localSongs() : nullptr;
    if (device && device != followed_) {
        followed_ = device;
        // The queue reports each step of a copy: the tiles stay as they are.
        connect(device, &MusicDeviceController::changed, this, &MusicSdCardView::redrawBar);
    }
    return device;
}

void MusicSdCardView::redraw() {
    redrawBar();
    relayTiles();
}

// Sets each button's visibility from the current state, so callers need not know what changed.
// With two songs selected, for example, cut, delete and a count of 2 are shown, while new folder
// and select all are hidden. In browse-only mode just back and refresh can remain of the buttons
// in the bar.
void MusicSdCardView::redrawBar() {
    const bool edits = !parts_.browseOnly;
    // Asks for the selected entries of the folder shown, so selected paths that are no longer
    // listed do not count.
    const bool anySelected = !controller_->selectedSongs().empty();
    MusicDeviceController* device = localSongs();
    back_->setVisible(controller_->backButtonEnable());
    path_->setText(QString::fromStdString(player_->sdPath));
    cut_->setVisible(edits && anySelected);
    selectAll_->setVisible(edits && controller_->canSelectAll());
    const bool local = device && device->selectedCount() > 0;
    // Paste has two possible sources: songs selected on this computer, or files cut earlier on the
    // card. Either one is enough to offer it.
    paste_->setVisible(edits && (local || !controller_->clipboard().files.empty()));
    newFolder_->setVisible(edits && !anySelected);
    delete_->setVisible(edits && anySelected);
    count_->setVisible(edits && anySelected);
    count_->setText(QString::number(controller_->selectedSongs().size()) + QStringLiteral("  ✕"));
    // The check for an empty queue matters as much as the flag, because front() below is undefined
    // on an empty queue.
    const bool uploading = device && device->uploading() && !device->uploadQueue().empty();
    copyRow_->setVisible(uploading);
    if (uploading) {
        const UploadQueueSong& first = device->uploadQueue().front();
        copyLabel_->setText(textIn(language_, "در حال کپی %1", "Copying %1", "جارٍ نسخ %1")
                                .arg(QString::fromStdString(first.song.song.name)));
        // QProgressBar ignores values outside its range, so a negative progress would leave the
        // previous song's bar standing. It is raised to 0 instead.
        copyProgress_->setValue(std::max(0, first.progress));
    }
}

void MusicSdCardView::cancelUploads() {
    MusicDeviceController* device = localSongs();
    if (!device || device->uploadQueue().empty()) return;
    // Copied before stopUploads, after which the queue may no longer hold this song.
    const QString name = QString::fromStdString(device->uploadQueue().front().song.song.name);
    device->stopUploads();
    say(textIn(language_, "کپی %1 لغو شد", "Copying %1 was cancelled", "أُلغي نسخ %1").arg(name));
}

// Throws all tiles away and builds them again from the player's listing, so a tile pointer must
// not be kept across a call. Column count and tile size are worked out anew from the current
// width, which is why a change of width comes here too.
void MusicSdCardView::relayTiles() {
    // takeAt gives up the layout item but leaves its widget alive as a child of the grid, so both
    // are deleted. Otherwise tiles() would still find the old ones.
    while (QLayoutItem* item = gridLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // At a width of 400, 400 / 150 = 2.67 rounds up to 3 columns. The margins of 8 on both sides
    // leave 384, two gaps of 10 leave 364, and each tile is about 121 wide and 151 high. The lower
    // limit of 1 keeps a width of 0 from causing a division by zero.
    columns_ = std::max(1, int(std::ceil(double(width()) / kSdTileWidth)));
    const int inner =
        width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    const double tileWidth = double(inner - (columns_ - 1) * kSdTileGap) / columns_;
    // A folder of fewer entries than columns keeps the tiles' width rather than spreading them.
    for (int column = 0; column < std::max(columns_, gridLayout_->columnCount()); ++column) {
        // QGridLayout does not lower its column count when items are taken out. After going from 5
        // columns to 3, the last two must be set back to 0, or they would still claim space.
        gridLayout_->setColumnStretch(column, column < columns_ ? 1 : 0);
        gridLayout_->setColumnMinimumWidth(column, column < columns_ ? int(tileWidth) : 0);
    }
    const ThemeColors& theme = theme_;
    // A scene being recorded can only name folders and songs the player plays.
    const Building* building = player_->getBuilding();
    // A player without a building counts as not recording, and all entries are shown.
    const bool recording = building && building->scenarioMode;
    // Counts tiles placed, not entries read, so a skipped entry leaves no hole. With 3 columns, a
    // value of 4 means row 1, column 1.
    int at = 0;
    for (const Song& entry : player_->sdSongs) {
        if (recording && entry.fileType == FileType::other) continue;
        auto* tile = new QToolButton(grid_);
        tile->setProperty("sdName", QString::fromStdString(entry.name));
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setIcon(symbolIcon(sdSymbolOf(entry), theme.textColor, kSdTileIcon));
        tile->setIconSize(QSize(kSdTileIcon, kSdTileIcon));
        const QString name = QString::fromStdString(entry.name);
        // The text may lose its end here; the tooltip and sdName keep the full name.
        tile->setText(tile->fontMetrics().elidedText(name, Qt::ElideRight, 2 * kSdTileWidth - 40));
        tile->setToolTip(name);
        // Ignoring the size hint stops a long name from widening its column; the grid alone
        // decides the width.
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        tile->setFixedHeight(int(tileWidth / kSdTileAspect));
        const bool selected = controller_->isSelected(entry);
        tile->setStyleSheet(
            selected ? QStringLiteral("QToolButton { background: %1; border: 2px solid %2; "
                                      "color: white; border-radius: 8px; }")
                           .arg(kSdIndigo.lighter(130).name(), kSdIndigo.name())
                     : QStringLiteral("QToolButton { color: %1; border-radius: 8px; }")
                           .arg(theme.textColor.name()));
        // The entry is captured by value, since the player's list may be replaced while the tile
        // is still being held. A long press opens the menu for a folder, while for a file the
        // controller decides whether it starts a selection.
        auto* hold = new LongPress(*tile, [this, entry] {
            if (parts_.browseOnly) return;
            if (entry.fileType == FileType::folder_sd)
                openFolderMenu(entry);
            else
                controller_->longPressed(entry);
        });
        // Letting go after a long press also produces a click. Without the wasLong check, a song
        // just selected by holding it would be toggled off again.
        connect(tile, &QToolButton::clicked, this, [this, entry, hold] {
            if (!hold->wasLong()) controller_->pressed(entry);
        });
        gridLayout_->addWidget(tile, at / columns_, at % columns_);
        ++at;
    }
}

// The notice stays until the next call, as redraws do not touch it; an empty text hides it.
// Without a snackbar, in browse-only mode, the notice is the only place the message appears.
void MusicSdCardView::say(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
    if (!text.isEmpty() && snackbar_) snackbar_->displaySnackbar(std::string(), text.toStdString());
}

// Only boardRefused carries a result worth showing. The controller sends the other two kinds with
// 0, so their texts name no number.
void MusicSdCardView::showRefusal(const SdCardRefusal& refusal) {
    const Language language = language_;
    switch (refusal.why) {
    case SdCardRefusal::Why::unsafeName:
        return say(textIn(language,
                          "این نام پذیرفته نیست: «..»، «/» و «\\» در نام "
                          "نمی‌آیند",
                          "This name is not allowed: a name cannot be \"..\" or hold \"/\" or "
                          "\"\\\"",
                          "هذا الاسم غير مقبول: لا يكون الاسم «..» ولا يحوي «/» أو «\\»"));
    case SdCardRefusal::Why::boardRefused:
        return say(textIn(language, "کارت حافظه این کار را نپذیرفت (خطای %1)",
                          "The SD card refused this (error %1)", "رفضت بطاقة الذاكرة هذا (خطأ %1)")
                       .arg(refusal.result));
    case SdCardRefusal::Why::commandFileFailed:
        return say(textIn(language, "فرمان به کارت حافظه نرسید",
                          "The command did not reach the SD card",
                          "لم يصل الأمر إلى بطاقة الذاكرة"));
    }
}

// Both sources go into the folder shown: first the files cut on the card, then the computer's
// selection. The closing redraw is needed because pasteCut returns without a signal when nothing
// was cut.
void MusicSdCardView::paste() {
    controller_->pasteCut();
    if (MusicDeviceController* device = localSongs(); device && device->selectedCount() > 0)
        device->queueSelectedForUpload(controller_->targetFolder());
    redraw();
}

void MusicSdCardView::askNewFolder() {
    DialogRoute::open(
        this, new RenameDialog({.text = {},
                                .title = textIn(language_, "نام پوشه را وارد نمایید",
                                                "Enter the folder name", "Enter the folder name"),
                                .minLength = 0,
                                .onSubmit =
                                    [self = QPointer(this)](const QString& name) {
                                        // The returned bool is not needed here: an unsafe name is
                                        // reported through the refused signal and appears in the
                                        // notice.
                                        if (self) self->controller_->newFolder(name);
                                    }},
                               *snackbar_, theme_));
}

// The selection is read when the user answers yes, not when the question is opened.
void MusicSdCardView::askDelete() {
    confirmDelete(this, [self = QPointer(this)] {
        if (self) self->controller_->deleteSelected();
    });
}

// Returns as soon as the dialog is opened; onYes runs later, or not at all if the answer is no. It
// must therefore own or guard whatever it uses.
void MusicSdCardView::confirmDelete(QWidget* over, std::function<void()> onYes) {
    const Language language = language_;
    DialogRoute::open(over, new ConfirmationDialog(
                                textIn(language, "آیا از حذف اطمینان دارید؟",
                                       "Are you sure to delete?", "Are you sure to delete?"),
                                [onYes = std::move(onYes)](bool yes) {
                                    if (yes) onYes();
                                },
                                AppLocalizations(language), theme_));
}

void MusicSdCardView::openFolderMenu(const Song& folder) {
    const Language language = language_;
    const ThemeColors& theme = theme_;
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    auto* rename = new IconTextButton(symbolIcon(Symbol::Edit, theme.textColor, kSdActionIcon),
                                      textIn(language, "تغییر نام", "Rename", "Rename"));
    auto* remove =
        new IconTextButton(symbolIcon(Symbol::Delete, QColor(229, 57, 53), kSdActionIcon),
                           textIn(language, "حذف", "Delete", "Delete"));
    theme.simpleButtonStyle.applyTo(*rename);
    remove->setStyleSheet(QStringLiteral("color: #e53935;"));
    rows->addWidget(rename);
    rows->addWidget(remove);
    auto* menu = new BaseDialogStructure(body,
                                         {.title = QString::fromStdString(folder.name),
                                          .portraitSize = QSizeF(150, 150),
                                          .landscapeSize = QSizeF(150, 150)},
                                         theme);
    menu->setObjectName(QStringLiteral("sdFolderMenu"));
    // The folder is copied into the handlers because a new listing may replace the entry while the
    // menu is open. Naming the view as receiver drops the connections if it is destroyed first.
    connect(rename, &QPushButton::clicked, this,
            [this, folder, menu] { renameFolder(folder, menu); });
    connect(remove, &QPushButton::clicked, this,
            [this, folder, menu] { deleteFolder(folder, menu); });
    DialogRoute::open(this, menu);
}

void MusicSdCardView::renameFolder(const Song& folder, QWidget* menu) {
    const QPointer<QWidget> openMenu(menu);
    DialogRoute::open(
        menu,
        new RenameDialog({.text = QString::fromStdString(folder.name),
                          .title = textIn(language_, "تغییر نام", "Rename", "Rename"),
                          .minLength = 0,
                          .onSubmit =
                              [self = QPointer(this), folder, openMenu](const QString& name) {
                                  // An empty name leaves the folder menu open.
                                  if (!self || name.isEmpty()) return;
                                  // True means that the command was handed to the player, not that
                                  // the board has renamed anything. A refused name gives false and
                                  // leaves the menu open for another try.
                                  if (self->controller_->renameFolder(folder, name) && openMenu)
                                      DialogRoute::closeEnclosing(openMenu);
                              }},
                         *snackbar_, theme_));
}

void MusicSdCardView::deleteFolder(const Song& folder, QWidget* menu) {
    confirmDelete(menu, [self = QPointer(this), folder, openMenu = QPointer<QWidget>(menu)] {
        if (!self) return;
        self->controller_->deleteFolder(folder);
        // The menu is closed without waiting for the board, whose refusal would arrive later as a
        // notice. It may already be gone by then, hence the QPointer.
        if (openMenu) DialogRoute::closeEnclosing(openMenu);
    });
}

} // namespace halvoro
