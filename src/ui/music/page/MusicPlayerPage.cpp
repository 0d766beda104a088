/*
 * Draws the music page in three layers that share one grid cell: a body, with an app bar and a
 * bottom bar over it. When the controller reports a change, refreshBody replaces the body only if
 * the player or its storage differs, and rebuild then makes both bars anew. redraw is the lighter
 * path, which updates just the player's name and the play bar's visibility. MusicPages, at the
 * end, opens the page through a route and keeps one controller that its pages share, so it has to
 * outlive them.
 */
#include "ui/music/page/MusicPlayerPage.h"

#include "core/link/BoardSessions.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/musicplayer/bluetooth/BluetoothConfigDialog.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/music/library/home/MusicServerView.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/EmptyListHint.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/LineIcon.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

using PageButton = MusicPlayerPageController::Button;
using PageTab = MusicPlayerPageController::Tab;

constexpr int kMusicPageIconSide = 24;

QString musicStorageTitle(UsingStorage storage, Language language) {
    switch (storage) {
    case UsingStorage::server:
        return textIn(language, "سرور", "Server", "Server");
    case UsingStorage::local:
        return textIn(language, "حافظه من", "My Storage", "My Storage");
    case UsingStorage::sd:
        return textIn(language, "کارت حافظه", "SD Card", "SD Card");
    }
    // The switch has no default, so a compiler's switch warning can point out an enumerator
    // without a case. A value that matches none gets an empty title.
    return {};
}

Symbol musicStorageSymbol(UsingStorage storage) {
    switch (storage) {
    case UsingStorage::server:
        return Symbol::Cloud;
    case UsingStorage::local:
        return Symbol::Computer;
    case UsingStorage::sd:
        return Symbol::SdCard;
    }
    // An unmatched value looks like the server storage, which is also what the app bar assumes
    // without a player.
    return Symbol::Cloud;
}

Symbol musicTabSymbol(PageTab tab) {
    switch (tab) {
    case PageTab::home:
        return Symbol::Home;
    case PageTab::songs:
        return Symbol::MusicNote;
    case PageTab::artists:
        return Symbol::Person;
    case PageTab::playlists:
        return Symbol::QueueMusic;
    case PageTab::search:
        return Symbol::Search;
    case PageTab::folders:
        return Symbol::Folder;
    case PageTab::favourites:
        return Symbol::Favorite;
    }
    return Symbol::MusicNote;
}

QString musicButtonLabel(PageButton button, Language language) {
    switch (button) {
    case PageButton::bluetooth:
        return textIn(language, "تنظیمات بلوتوث", "Bluetooth Settings", "إعدادات البلوتوث");
    case PageButton::help:
        return textIn(language, "راهنما", "Help", "مساعدة");
    case PageButton::volume:
        return textIn(language, "تنظیم صدا", "Volume setting", "إعداد الصوت");
    case PageButton::rename:
        return textIn(language, "تغییر نام", "Rename", "إعادة التسمية");
    }
    return {};
}

QIcon musicButtonIcon(PageButton button, const QColor& ink) {
    switch (button) {
    case PageButton::bluetooth:
        return symbolIcon(Symbol::Bluetooth, ink, kMusicPageIconSide);
    case PageButton::help:
        return symbolIcon(Symbol::Help, ink, kMusicPageIconSide);
    case PageButton::volume:
        return toolIcon(ToolIcons::volume, ink, kMusicPageIconSide);
    case PageButton::rename:
        return symbolIcon(Symbol::Edit, ink, kMusicPageIconSide);
    }
    return {};
}

QToolButton* musicIconButton(const QIcon& icon, const QString& tip) {
    auto* button = new QToolButton;
    button->setIcon(icon);
    button->setIconSize(QSize(kMusicPageIconSide, kMusicPageIconSide));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; }"));
    return button;
}

QColor musicTranslucent(QColor colour) {
    // The colour came by value, so the theme's own stays opaque. At 0.85 the body shows faintly
    // through the bars that lie over it.
    colour.setAlphaF(0.85);
    return colour;
}

// A body whose own bar of actions heads it: it starts under the page's app bar, which would
// otherwise cover that bar.
QWidget* musicBodyBelowAppBar(QWidget* view) {
    // Null is passed on rather than wrapped, so that makeBody can tell that there is no view and
    // show its hint instead.
    if (!view) return nullptr;
    auto* inset = new QWidget;
    auto* column = new QVBoxLayout(inset);
    column->setContentsMargins(0, MusicPlayerPage::kAppBarHeight, 0, 0);
    // The layout makes the view a child of the inset, so discarding the inset discards the view
    // with it.
    column->addWidget(view);
    return inset;
}

} // namespace

MusicPlayerPage::MusicPlayerPage(MusicPlayerPageController& controller, const MusicPageParts& parts,
                                 QWidget* parent)
    : FollowsItems<QWidget>(parent), controller_(controller), parts_(parts) {
    setObjectName(QStringLiteral("musicPlayerPage"));
    // A plain QWidget subclass paints a style sheet background only with this attribute. The
    // selector below names this object, which keeps the background off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#musicPlayerPage { background: %1; }")
                      .arg(parts_.theme.buildingBackground.name()));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // The page is the connection's context, so the connection ends when the page is destroyed.
    connect(&controller_, &MusicPlayerPageController::changed, this, [this] {
        // A body being made may tell of its first state; the page is rebuilt after it anyway.
        if (makingBody_) return;
        // The body is settled first; the bars made by rebuild then come to lie above it.
        refreshBody();
        rebuild();
    });
    // Both flags must be set before rebuild, which lays out the bars by them. The width may still
    // be provisional here, and resizeEvent corrects the flags once the page gets its real size.
    narrow_ = width() < kNarrowBelow;
    iconRow_ = width() > kIconRowAbove;
    refreshBody();
    rebuild();
}

QAbstractButton* MusicPlayerPage::actionButton(PageButton button) const {
    // icons_ is filled only when the actions stand as a row of icons, so with the menu in use this
    // gives null. A returned button lasts until the next rebuild.
    for (const auto& [which, shown] : icons_)
        if (which == button) return shown;
    return nullptr;
}

QList<QToolButton*> MusicPlayerPage::tabButtons() const {
    return tabBar_ ? tabBar_->findChildren<QToolButton*>() : QList<QToolButton*>{};
}

std::vector<PageButton> MusicPlayerPage::actions() const {
    std::vector<PageButton> shown;
    const auto& player = controller_.player();
    const auto& building = controller_.building();
    // Bluetooth settings need both a player that has Bluetooth and an admin of the building.
    if (player && player->hasBT && building && building->isAdmin)
        shown.push_back(PageButton::bluetooth);
    // The order built here is the order in the icon row and in the menu alike.
    shown.insert(shown.end(), {PageButton::help, PageButton::volume, PageButton::rename});
    return shown;
}

void MusicPlayerPage::resizeEvent(QResizeEvent* event) {
    FollowsItems<QWidget>::resizeEvent(event);
    const bool narrow = width() < kNarrowBelow;
    const bool iconRow = width() > kIconRowAbove;
    // The bars are remade only when the width crosses a limit, not at each step of a drag. Both
    // comparisons are strict: a width of exactly kNarrowBelow is not narrow, and one of exactly
    // kIconRowAbove still uses the menu.
    if (narrow == narrow_ && iconRow == iconRow_) return;
    narrow_ = narrow;
    iconRow_ = iconRow;
    rebuild();
}

void MusicPlayerPage::redraw() {
    // A state reply of the player: its song decides whether the play bar shows.
    if (playBar_) playBar_->setVisible(!controller_.player()->songName.empty());
    if (playerButton_) playerButton_->setText(QString::fromStdString(controller_.player()->name()));
}

void MusicPlayerPage::rebuild() {
    if (const auto& player = controller_.player()) follow(*player);
    // Both bars are made before redraw runs, because redraw hides the new play bar when the player
    // has no song name.
    rebuildAppBar();
    rebuildBottom();
    redraw();
}

// A bar is replaced from its own buttons' signals: the old one goes once they have returned.
static void musicPageDiscard(QWidget* old) {
    if (!old) return;
    // deleteLater waits for the event loop, so the old widget is hidden now to keep it from
    // showing beside its replacement.
    old->hide();
    old->deleteLater();
}

void MusicPlayerPage::rebuildAppBar() {
    musicPageDiscard(appBar_);
    // These lists and more_ refer to buttons of the old bar, which is about to be deleted. They
    // are emptied here because only one of the two layouts below fills its part again.
    icons_.clear();
    menuEntries_.clear();
    more_ = nullptr;
    const ThemeColors& theme = parts_.theme;
    const Language language = parts_.controller.language;
    const auto& player = controller_.player();
    appBar_ = roundedPanel(musicTranslucent(theme.appBarColor), 0);
    appBar_->setFixedHeight(kAppBarHeight);
    static_cast<QGridLayout*>(layout())->addWidget(appBar_, 0, 0, Qt::AlignTop);
    appBar_->show();
    appBarRow_ = new QHBoxLayout(appBar_);
    appBarRow_->setContentsMargins(4, 0, 8, 0);
    appBarRow_->setSpacing(4);
    // The callback is copied into the button, and an empty one makes the button do nothing.
    appBarRow_->addWidget(new LineIconButton(LineGlyph::back, theme.textColor, kMusicPageIconSide,
                                             [back = parts_.back] {
                                                 if (back) back();
                                             }));
    playerButton_ = new QPushButton(player ? QString::fromStdString(player->name()) : QString());
    playerButton_->setObjectName(QStringLiteral("musicPlayerName"));
    playerButton_->setCursor(Qt::PointingHandCursor);
    playerButton_->setFlat(true);
    playerButton_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: %1; font-size: 16px; padding: 4px; }")
            .arg(theme.textColor.name()));
    connect(playerButton_, &QPushButton::clicked, this, &MusicPlayerPage::choosePlayer);
    appBarRow_->addWidget(playerButton_);
    const UsingStorage storage = player ? player->usingStorage : UsingStorage::server;
    storageButton_ = musicIconButton(symbolIcon(musicStorageSymbol(storage), theme.textColor, 18),
                                     musicStorageTitle(storage, language));
    storageButton_->setObjectName(QStringLiteral("musicStorage"));
    connect(storageButton_, &QToolButton::clicked, this, &MusicPlayerPage::chooseStorage);
    appBarRow_->addWidget(storageButton_);
    appBarRow_->addStretch(1);
    // The connection status appears only for a player that has a device, as its session is looked
    // up by that device.
    if (const KnxDevice* board = player ? player->getDevice() : nullptr) {
        QColor dimmed = theme.textColor;
        dimmed.setAlphaF(0.35);
        appBarRow_->addWidget(new ConnectionStatus(parts_.controller.boardSessions.of(*board),
                                                   theme.textColor, dimmed));
    }
    if (parts_.makeUploadingIndicator)
        if (QWidget* indicator = parts_.makeUploadingIndicator()) appBarRow_->addWidget(indicator);
    // The actions all concern a player, so without one the bar ends here, with neither icons nor
    // menu.
    if (!player) return;
    if (iconRow_) {
        for (const PageButton button : actions()) {
            QToolButton* shown = musicIconButton(musicButtonIcon(button, theme.textColor),
                                                 musicButtonLabel(button, language));
            connect(shown, &QToolButton::clicked, this,
                    [this, button] { handleButtonClick(button); });
            // Kept in pairs so that actionButton can find the button of an action.
            icons_.emplace_back(button, shown);
            appBarRow_->addWidget(shown);
        }
    } else {
        more_ = musicIconButton(symbolIcon(Symbol::MoreVert, theme.textColor, kMusicPageIconSide),
                                textIn(language, "بیشتر", "More", "More"));
        more_->setObjectName(QStringLiteral("musicMore"));
        // The menu opens on the press itself, so the button needs no clicked handler.
        more_->setPopupMode(QToolButton::InstantPopup);
        // The sheet is extended, since setting a new one would drop the border and padding given
        // by musicIconButton.
        more_->setStyleSheet(more_->styleSheet() +
                             QStringLiteral(" QToolButton::menu-indicator { image: none; }"));
        // setMenu does not take ownership, so the menu is made a child of the button and goes away
        // with it.
        auto* menu = new QMenu(more_);
        for (const PageButton button : actions()) {
            QAction* entry = menu->addAction(musicButtonIcon(button, theme.textColor),
                                             musicButtonLabel(button, language));
            connect(entry, &QAction::triggered, this,
                    [this, button] { handleButtonClick(button); });
            menuEntries_.push_back(button);
        }
        more_->setMenu(menu);
        appBarRow_->addWidget(more_);
    }
}

void MusicPlayerPage::rebuildBottom() {
    musicPageDiscard(bottom_);
    // Both point into the old bottom bar. They stay null when there is no player or there are no
    // tabs, and redraw and tabButtons test for that.
    playBar_ = nullptr;
    tabBar_ = nullptr;
    const auto& player = controller_.player();
    bottom_ = new QWidget;
    bottom_->setObjectName(QStringLiteral("musicBottom"));
    // A narrow page stacks the play bar over the tabs, edge to edge with no gaps. A wide one sets
    // them side by side, with 12 pixels between them and at the left, right and bottom edges.
    auto* line =
        new QBoxLayout(narrow_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, bottom_);
    line->setContentsMargins(narrow_ ? 0 : 12, 0, narrow_ ? 0 : 12, narrow_ ? 0 : 12);
    line->setSpacing(narrow_ ? 0 : 12);
    if (player) {
        playBar_ = new MusicPlayBarWidget(narrow_, player, parts_.playBar);
        if (!narrow_) playBar_->setFixedWidth(kPlayBarWidth);
        line->addWidget(playBar_);
    }
    // On a wide page this stretch pushes the play bar and the tabs to opposite ends.
    line->addStretch(1);
    const auto tabs = controller_.tabs();
    if (!tabs.empty()) {
        tabBar_ = roundedPanel(musicTranslucent(parts_.theme.flowMenuColor), narrow_ ? 0 : 15);
        if (!narrow_) tabBar_->setFixedWidth(kTabBarWidth);
        auto* row = new QHBoxLayout(tabBar_);
        row->setContentsMargins(6, 4, 6, 4);
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            // The controller counts tabs by their place in the list it returned, so the same index
            // serves for marking the current tab and for changeTab below.
            const bool current = int(index) == controller_.currentTab();
            auto* tab =
                musicIconButton(symbolIcon(musicTabSymbol(tabs[index]),
                                           current ? parts_.theme.accent : parts_.theme.textColor,
                                           kMusicPageIconSide),
                                {});
            tab->setCheckable(true);
            tab->setChecked(current);
            connect(tab, &QToolButton::clicked, this,
                    [this, index] { controller_.changeTab(int(index)); });
            // Equal stretch factors share the bar's width evenly among the tabs.
            row->addWidget(tab, 1);
        }
        line->addWidget(tabBar_);
    }
    // Alignment keeps the bar at its own height on the bottom edge; without it the bar would fill
    // the whole cell and cover the body.
    static_cast<QGridLayout*>(layout())->addWidget(bottom_, 0, 0, Qt::AlignBottom);
    bottom_->show();
}

void MusicPlayerPage::refreshBody() {
    const auto& player = controller_.player();
    // The optional tells having no player apart from a player with some storage.
    const std::optional<UsingStorage> storage =
        player ? std::optional(player->usingStorage) : std::nullopt;
    // An unchanged player and storage keep the body, and with it whatever state the view holds.
    // body_ is tested too, because on the first call without a player the other two comparisons
    // already match.
    if (body_ && player == bodyPlayer_ && storage == bodyStorage_) return;
    bodyPlayer_ = player;
    bodyStorage_ = storage;
    musicPageDiscard(body_);
    // While this is set, the handler of changed returns at once. On the first call body_ is still
    // null, so a signal from the view being made would otherwise enter refreshBody again and make
    // a second body.
    makingBody_ = true;
    body_ = makeBody();
    makingBody_ = false;
    auto* grid = static_cast<QGridLayout*>(layout());
    // A newly added child lies above its siblings, so the bars have to be raised again afterwards.
    // On the first call they do not exist yet.
    grid->addWidget(body_, 0, 0);
    body_->show();
    // The bars stay over the body.
    if (appBar_) appBar_->raise();
    if (bottom_) bottom_->raise();
}

// Gives a widget in every case: a hint when there is no player, the view for the player's storage,
// or a second hint when that view cannot be made.
QWidget* MusicPlayerPage::makeBody() {
    const auto& player = controller_.player();
    const Language language = parts_.controller.language;
    const QString notYet = uiText(AppLocalizations(language).notAvailableYet());
    if (!player)
        return emptyListHint(textIn(language, "ناحیه صوتی یافت نشد", "No sound area was found",
                                    "لم يتم العثور على منطقة صوتية"),
                             parts_.theme);
    QWidget* body = nullptr;
    switch (player->usingStorage) {
    case UsingStorage::server:
        // Without a library the body stays null and the hint below takes its place. This view is
        // not inset, so it begins at the top of the page, under the app bar.
        if (parts_.library)
            body = new MusicServerView(controller_, *parts_.library, parts_.serverTabs);
        break;
    case UsingStorage::local:
        // A missing factory and a factory that returns null have the same result: the null passes
        // through the inset helper to the hint below.
        body = musicBodyBelowAppBar(parts_.makeLocalView ? parts_.makeLocalView(controller_)
                                                         : nullptr);
        break;
    case UsingStorage::sd:
        body = musicBodyBelowAppBar(parts_.makeSdView ? parts_.makeSdView(player) : nullptr);
        break;
    }
    if (!body) {
        body = emptyListHint(notYet, parts_.theme);
        // The object name tells this hint apart from the one shown when there is no player.
        body->setObjectName(QStringLiteral("musicBodyNotYet"));
    }
    return body;
}

void MusicPlayerPage::handleButtonClick(PageButton button) {
    const auto& player = controller_.player();
    if (!player) return;
    const Language language = parts_.controller.language;
    switch (button) {
    case PageButton::rename: {
        // The submit handler holds the controller and not the page, so a name can still be
        // submitted after the page has gone, as long as the controller lives.
        DialogRoute::open(
            this,
            new RenameDialog(
                {.text = QString::fromStdString(player->name()),
                 .title = textIn(language, "نام را وارد کنید", "Enter the name", "Enter the name"),
                 .minLength = 0,
                 .onSubmit = [controller =
                                  &controller_](const QString& name) { controller->rename(name); }},
                parts_.controller.snackbar, parts_.theme));
        return;
    }
    case PageButton::volume:
        openVolumeSheet(this, player, parts_.theme, parts_.controller.language);
        return;
    case PageButton::help:
        // Help is optional: without a handler the click does nothing.
        if (parts_.showHelp) parts_.showHelp("music");
        return;
    case PageButton::bluetooth:
        openBluetoothSettings(this, player,
                              ItemDialogContext{parts_.theme, parts_.controller.language,
                                                parts_.controller.snackbar,
                                                parts_.controller.renames});
        return;
    }
}

void MusicPlayerPage::choosePlayer() {
    const auto& building = controller_.building();
    // Without a building there are no players to offer, so no dialog opens.
    if (!building) return;
    const Language language = parts_.controller.language;
    openDialog(this,
               new PickerDialog<std::shared_ptr<MusicPlayer>>(
                   textIn(language, "انتخاب ناحیه صوتی", "Select sound area", "Select sound area"),
                   building->getMusicPlayers(),
                   [](const std::shared_ptr<MusicPlayer>& each) {
                       return QString::fromStdString(each->name());
                   },
                   [controller = &controller_](const std::shared_ptr<MusicPlayer>& picked) {
                       controller->switchPlayer(picked);
                   }),
               parts_.theme);
}

void MusicPlayerPage::chooseStorage() {
    const Language language = parts_.controller.language;
    // The controller decides which storages are offered. Their titles come from the same function
    // as the storage button's tooltip, and the title function copies the language because it is
    // called after this method has returned.
    openDialog(this,
               new PickerDialog<UsingStorage>(
                   textIn(language, "انتخاب حافظه", "Select Storage", "Select Storage"),
                   controller_.storageChoices(),
                   [language](const UsingStorage& storage) {
                       return musicStorageTitle(storage, language);
                   },
                   [controller = &controller_](const UsingStorage& picked) {
                       controller->setStorage(picked);
                   }),
               parts_.theme);
}

// --- MusicPages

MusicPages::MusicPages(MusicPageParts parts, OpenPage openPage)
    : parts_(std::move(parts)), openPage_(std::move(openPage)) {}

// The controller goes with this object, and the pages refer to it, so they must be gone by then.
MusicPages::~MusicPages() = default;

MusicPlayerPageController& MusicPages::controllerFor(const std::shared_ptr<Building>& building,
                                                     const std::shared_ptr<MusicPlayer>& player) {
    // The first call makes the controller; later ones point the same object at the new building
    // and player. References held by pages made earlier therefore stay valid, and those pages
    // follow the change too.
    if (controller_)
        controller_->updatePlayerAndBuilding(building, player);
    else
        controller_ =
            std::make_unique<MusicPlayerPageController>(parts_.controller, building, player);
    return *controller_;
}

void MusicPages::open(const std::shared_ptr<Building>& building,
                      const std::shared_ptr<MusicPlayer>& player) {
    if (!openPage_ || !building) return;
    // The page is made when it shows; a synchronisation may replace the building before.
    openPage_(kRoute,
              [this, shown = std::weak_ptr<Building>(building),
               wanted = std::weak_ptr<MusicPlayer>(player)]() -> QWidget* {
                  const auto current = shown.lock();
                  // A building that has gone by now gives no page at all, and the route's opener
                  // receives null.
                  if (!current) return nullptr;
                  // The player may have gone while its building remains, or may never have been
                  // given; lock then yields null, and the controller is handed the building
                  // without a player.
                  return new MusicPlayerPage(controllerFor(current, wanted.lock()), parts_);
              });
}

} // namespace halvoro
