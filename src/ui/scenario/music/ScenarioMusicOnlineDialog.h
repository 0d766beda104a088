#pragma once

#include "core/model/music/Playlist.h"
#include "core/support/PaginateModel.h"
#include "ui/scenario/music/ScenarioMusicParts.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QGridLayout;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace halvoro {

class MusicPlayer;
class SegmentedSwitch;

// The choice of one playlist of the online library for a player's scene music: public or
// personal playlists, a page at a time as the list scrolls to its end. A card's tap hands its
// playlist to `onSelect` and closes. Making it makes the player its building's current one.
class ScenarioMusicOnlineDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    using OnSelect = std::function<void(std::int64_t listId, const std::string& name)>;
    static constexpr int kPlaceholders = 24;

    ScenarioMusicOnlineDialog(std::shared_ptr<MusicPlayer> player, const ScenarioMusicParts& parts,
                              OnSelect onSelect);

    SegmentedSwitch* kinds() const { return kinds_; }
    // The cards shown: the playlists', or the placeholders while none came.
    QList<QPushButton*> cards() const;
    bool loading() const { return loading_; }
    QProgressBar* progress() const { return progress_; }
    QScrollArea* scroll() const { return scroll_; }

private:
    // Public playlists (top) or personal ones (mine), by the toggle.
    MusicSortType sort() const;
    // The next page of the selected kind; `fromScroll` shows the progress bar meanwhile.
    void loadPage(bool fromScroll);
    void showCards();

    std::shared_ptr<MusicPlayer> player_;
    ScenarioMusicParts parts_;
    OnSelect onSelect_;
    SegmentedSwitch* kinds_;
    QScrollArea* scroll_;
    QWidget* grid_;
    QGridLayout* gridLayout_;
    QProgressBar* progress_;
    // Started anew by each toggle press: an answer of an earlier one finds it gone.
    std::shared_ptr<PaginateModel<Playlist, Playlist>> pages_;
    bool loading_ = false;
};

} // namespace halvoro
