#pragma once

#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/page/MusicPlayerPageController.h"

#include <QList>
#include <QWidget>

class QBoxLayout;
class QPushButton;

namespace halvoro {

class Carousel;
class MusicCardButton;

// The online library's home: a carousel of featured songs over the new songs, the exclusive
// playlists and the top artists, each section with "See all" to its own tab. Its lists are the
// page controller's, so reopening the home shows them from memory; shimmering stand-ins fill the
// places of a list still on its way and take no press.
class ServerHomeTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1300;
    static constexpr int kWideFrom = 768;
    static constexpr int kWideStep = 163;
    static constexpr int kNarrowStep = 113;
    static constexpr int kCarouselHeight = 200;
    static constexpr int kSlideWidth = 350;
    static constexpr int kPlaylistStandIns = 6;
    static constexpr int kArtistStandIns = 12;

    enum class Section { newSongs, playlists, artists };

    // How many new songs a screen `width` wide shows: more for few columns, so the section
    // fills whole lines.
    static int newSongCount(int width);

    // Asks the page controller for the home lists.
    ServerHomeTab(MusicPlayerPageController& page, const MusicLibraryParts& library,
                  QWidget* parent = nullptr);

    Carousel* carousel() const { return carousel_; }
    // The cards of a section as shown, in order.
    QList<MusicCardButton*> cards(Section section) const;
    QPushButton* seeAllButton(Section section) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using SongList =
        const MusicPlayerPageController::HomePages<Song>& (MusicPlayerPageController::*)() const;
    // A song card's tap plays the song with its list on the building's current player; holding
    // it opens the user's playlists to add it to.
    std::function<void(std::int64_t)> playing(const Song& song, SongList list);
    std::function<void()> collecting(const Song& song);
    void redraw();
    void fillFeatured();
    QWidget* section(Section section, const QString& title, int tab);
    QWidget* flowOf(Section section) const;
    // The width the screen gives the home: its own, at most kMaxWidth.
    int contentWidth() const;

    MusicPlayerPageController& page_;
    MusicLibraryParts library_;
    Carousel* carousel_ = nullptr;
    QWidget* column_ = nullptr;
    std::vector<std::pair<Section, QWidget*>> flows_;
    std::vector<std::pair<Section, QPushButton*>> seeAll_;
    // What the drawn cards were laid out for; a resize that changes neither keeps them.
    int drawnWidth_ = -1;
    bool drawnFeatured_ = false;
};

} // namespace halvoro
