/*
 * Lets the user walk through the folders of a player's SD card. The view keeps no folder of its
 * own: a tap only asks the player for a listing, and `redraw` builds the path and the rows anew
 * from what the player holds. Until the listing is in, the old folder therefore stays on screen.
 */
#include "ui/items/musicplayer/MusicSDView.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr int kSdEntryIcon = 22;
// The card's root folder, above which there is nothing to list.
const char* const kSdRoot = "/1:";

QPushButton* sdEntry(Symbol symbol, const QString& text, const ThemeColors& theme) {
    auto* button = new QPushButton(symbolIcon(symbol, theme.textColor, kSdEntryIcon), text);
    theme.simpleButtonStyle.applyTo(*button);
    button->setIconSize(QSize(kSdEntryIcon, kSdEntryIcon));
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
    return button;
}

} // namespace

MusicSDView::MusicSDView(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                         QWidget* parent)
    : FollowsItems<QWidget>(parent), player_(std::move(player)), theme_(theme), path_(new QLabel),
      list_(new QWidget), listLayout_(new QVBoxLayout(list_)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    path_->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(theme.textColor.name()));
    column->addWidget(path_);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    scroll->setWidget(list_);
    listLayout_->setAlignment(Qt::AlignTop);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll, 1);
    // The player is followed and its known folder drawn before the listing is requested, so the
    // view is ready when the answer comes.
    follow(*player_);
    redraw();
    player_->listSdFolder(player_->sdPath);
}

QList<QPushButton*> MusicSDView::entries() const {
    // The layout makes the rows children of `list_` in the order they are added, so this order is
    // the one on screen.
    return list_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
}

void MusicSDView::redraw() {
    path_->setText(QString::fromStdString(player_->sdPath));
    // `takeAt` hands over the layout item but does not delete its widget, so both are deleted
    // here. The rest move up, hence index 0 each time.
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The root is tested apart from the parent, so the way up stays away there even if its path
    // has a parent.
    if (const auto parent = Song::parentPath(player_->sdPath);
        parent && player_->sdPath != kSdRoot) {
        auto* up = sdEntry(Symbol::ArrowUp, QStringLiteral(".."), theme_);
        connect(up, &QPushButton::clicked, this,
                [this, folder = *parent] { player_->listSdFolder(folder); });
        listLayout_->addWidget(up);
    }
    for (const Song& song : player_->sdSongs) {
        const bool folder = song.fileType == FileType::folder_sd;
        auto* entry = sdEntry(folder ? Symbol::Folder : Symbol::PlayArrow,
                              QString::fromStdString(song.name), theme_);
        // Files are listed but disabled; only folders answer a tap.
        entry->setEnabled(folder);
        // The path is copied into the handler, since `song` refers into the player's list, which
        // may change before the tap.
        if (folder)
            connect(entry, &QPushButton::clicked, this,
                    [this, path = song.path] { player_->listSdFolder(path); });
        listLayout_->addWidget(entry);
    }
}

} // namespace halvoro
