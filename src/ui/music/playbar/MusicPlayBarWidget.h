#pragma once

#include "core/support/l10n/Language.h"
#include "ui/items/common/FollowsItems.h"

#include <QFrame>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace halvoro {

class MusicPlayer;
struct ThemeColors;

// What the play bar takes of the window.
struct MusicPlayBarParts {
    const ThemeColors& theme;
    const Language& language;
    // Opens the now-playing dialog of `player` over `from`; none: a notice says it is still to
    // come.
    std::function<void(QWidget* from, const std::shared_ptr<MusicPlayer>& player)> openNowPlaying{};
};

// The play bar of a player: its cover and song name, which open the now-playing dialog, and
// previous, play/pause and next, which only send: what plays shows once the player reports it.
// The buttons are left out while the player plays from Bluetooth or a live stream, and disabled
// while it follows another player. Laid out left to right in every language.
class MusicPlayBarWidget : public FollowsItems<QFrame> {
    Q_OBJECT
public:
    static constexpr int kCoverSide = 35;
    static constexpr int kCornerRadius = 15;
    static constexpr int kButtonMinimumWidth = 50;

    MusicPlayBarWidget(bool narrow, std::shared_ptr<MusicPlayer> player,
                       const MusicPlayBarParts& parts, QWidget* parent = nullptr);

    bool narrow() const { return narrow_; }
    // The page's narrow layout: square corners.
    void setNarrow(bool narrow);

    QPushButton* songButton() const { return song_; }
    QLabel* nameLabel() const { return name_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* playButton() const { return play_; }
    QToolButton* nextButton() const { return next_; }
    // Whether the play/pause button shows pause (the player plays).
    bool showsPause() const { return showsPause_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw() override;
    void playOrPause() const;
    void openNowPlaying();

    std::shared_ptr<MusicPlayer> player_;
    MusicPlayBarParts parts_;
    bool narrow_;
    bool showsPause_ = false;
    QPushButton* song_;
    QLabel* cover_;
    QLabel* name_;
    QWidget* controls_;
    QToolButton* previous_;
    QToolButton* play_;
    QToolButton* next_;
};

} // namespace halvoro
