#pragma once

#include "ui/items/common/FollowsItems.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace halvoro {

class MusicPlayer;
struct ThemeColors;

// A player's SD card, one folder at a time: its path, a way up and its folders and audio files.
// A folder's tap lists it; the folder shown is the player's `sdPath` once its listing is in.
// Opening it lists the player's folder.
class MusicSDView : public FollowsItems<QWidget> {
    Q_OBJECT
public:
    MusicSDView(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                QWidget* parent = nullptr);

    QLabel* path() const { return path_; }
    // The way up, null at the card's root, then the entries, folders first.
    QList<QPushButton*> entries() const;

private:
    void redraw() override;

    std::shared_ptr<MusicPlayer> player_;
    const ThemeColors& theme_;
    QLabel* path_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
};

} // namespace halvoro
