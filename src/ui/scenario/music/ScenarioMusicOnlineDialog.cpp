/*
 * Shows playlists as a three-column grid that is rebuilt whole from the current page model,
 * `pages_`. Loading a page fills that model, and the answer then redraws the cards from it, so the
 * model is the one source of what is shown. Changing the kind replaces the model instead of
 * emptying it, which lets late answers be told apart by pointer. Requests may outlive the dialog,
 * so their callbacks check for it first.
 */
#include "ui/scenario/music/ScenarioMusicOnlineDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/MusicManager.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr int kOnlineColumns = 3;
const char* const kChoosePlaylist = "انتخاب پلی لیست";
const char* const kPublic = "عمومی";
const char* const kPersonal = "شخصی";

// A playlist's card: the library's cover over its name and its owner's; a placeholder without.
QPushButton* playlistCard(const Playlist* playlist, const ThemeColors& theme) {
    auto* card = new QPushButton;
    theme.simpleButtonStyle.applyTo(*card);
    // QPushButton takes its size hint from its own text and icon, not from a layout inside it, so
    // this minimum is what makes room for the cover and the two names.
    card->setMinimumSize(100, 150);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(6, 6, 6, 6);
    // No playlist means a blank, disabled card of the same size, marked by a property that tells
    // it from a real one.
    if (!playlist) {
        card->setEnabled(false);
        card->setProperty("placeholder", true);
        return card;
    }
    card->setCursor(Qt::PointingHandCursor);
    column->addWidget(new AssetImage(ImagesList::Music, QSize()), 1);
    for (const auto& [text, bold] :
         {std::pair(playlist->name, true), std::pair(playlist->userName, false)}) {
        auto* label = new QLabel(QString::fromStdString(text));
        label->setAlignment(Qt::AlignCenter);
        // Lets the mouse through to the button beneath, so that the whole card acts as one target.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color: %1; %2")
                                 .arg(theme.textColor.name(),
                                      bold ? QStringLiteral("font-weight: bold;") : QString()));
        column->addWidget(label);
    }
    return card;
}

} // namespace

ScenarioMusicOnlineDialog::ScenarioMusicOnlineDialog(std::shared_ptr<MusicPlayer> player,
                                                     const ScenarioMusicParts& parts,
                                                     OnSelect onSelect)
    : BaseDialogStructure(new QWidget, Options{.title = QString::fromUtf8(kChoosePlaylist)},
                          parts.theme),
      player_(std::move(player)), parts_(parts), onSelect_(std::move(onSelect)),
      kinds_(new SegmentedSwitch(
          {.labels = {QString::fromUtf8(kPublic), QString::fromUtf8(kPersonal)},
           .accent = parts.theme.accent,
           .onChanged =
               [this](int) {
                   // The order matters: with the fresh model in place, showCards() swaps the old
                   // kind's cards for placeholders, and loadPage() then asks for the first page of
                   // the new kind.
                   pages_ = std::make_shared<PaginateModel<Playlist, Playlist>>();
                   showCards();
                   loadPage(false);
               }})),
      scroll_(new QScrollArea), grid_(new QWidget), gridLayout_(new QGridLayout(grid_)),
      progress_(new QProgressBar), pages_(std::make_shared<PaginateModel<Playlist, Playlist>>()) {
    if (Building* building = player_->getBuilding()) building->musicPlayer = player_;
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(12, 8, 12, 12);
    column->addWidget(kinds_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                          "{ background: transparent; }"));
    scroll_->setWidget(grid_);
    gridLayout_->setAlignment(Qt::AlignTop);
    column->addWidget(scroll_, 1);
    // An empty range makes Qt draw a busy bar without a percentage, as the length of a request is
    // unknown.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(4);
    progress_->hide();
    column->addWidget(progress_);

    // Reaching the end asks for one more page. `loading_` keeps further scroll events from asking
    // again while that page is under way.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= scroll_->verticalScrollBar()->maximum() && !loading_ && !pages_->noMore)
            loadPage(true);
    });
    showCards();
    loadPage(false);
}

MusicSortType ScenarioMusicOnlineDialog::sort() const {
    return kinds_->position() == 0 ? MusicSortType::top : MusicSortType::mine;
}

// First pages are loaded without the progress bar, since the placeholders already stand in for
// them; only scrolling sets `loading_`.
void ScenarioMusicOnlineDialog::loadPage(bool fromScroll) {
    if (pages_->noMore) return;
    if (fromScroll) {
        loading_ = true;
        progress_->show();
    }
    QPointer<ScenarioMusicOnlineDialog> self(this);
    std::weak_ptr<PaginateModel<Playlist, Playlist>> pages = pages_;
    MusicManager(parts_.server, parts_.musicFilesBaseUrl)
        .getPlayLists<Playlist>(
            {.sort = sort()}, pages_, [](const Playlist& p) { return p; },
            [self, pages, fromScroll](std::vector<Playlist>) {
                if (!self) return;
                // Done before the model is compared, so an answer to a list replaced meanwhile
                // still ends the progress bar.
                if (fromScroll) {
                    self->loading_ = false;
                    self->progress_->hide();
                }
                // After a toggle the captured model is either gone or differs from `pages_`, and
                // its answer must not redraw the new kind's cards.
                if (pages.lock() == self->pages_) self->showCards();
            });
}

void ScenarioMusicOnlineDialog::showCards() {
    // takeAt() hands over the layout item only, and deleting that leaves its widget alive, so both
    // are deleted.
    while (QLayoutItem* item = gridLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool none = pages_->views.empty();
    // An answer without playlists keeps the 24 placeholders too, which make 8 rows of 3.
    const int count = none ? kPlaceholders : int(pages_->views.size());
    for (int index = 0; index < count; ++index) {
        const Playlist* playlist = none ? nullptr : &pages_->views[std::size_t(index)];
        QPushButton* card = playlistCard(playlist, parts_.theme);
        // Id and name are copied into the handler, because the pointer into `views` may dangle
        // once the model grows.
        if (playlist)
            connect(card, &QPushButton::clicked, this,
                    [this, id = playlist->id, name = playlist->name] {
                        if (onSelect_) onSelect_(id, name);
                        DialogRoute::closeEnclosing(this);
                    });
        // Fills row by row: index 7 lands in row 7 / 3 = 2, column 7 % 3 = 1.
        gridLayout_->addWidget(card, index / kOnlineColumns, index % kOnlineColumns);
    }
}

QList<QPushButton*> ScenarioMusicOnlineDialog::cards() const {
    return grid_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
}

} // namespace halvoro
