#pragma once

#include "core/model/music/Album.h"
#include "core/model/music/Artist.h"
#include "core/model/music/Playlist.h"
#include "core/model/music/Song.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/music/library/LibraryList.h"
#include "ui/music/library/MusicLibraryParts.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QStackedWidget;
class QWidget;

namespace halvoro {

class Building;
struct MusicLibraryParts;

// What the library's search tab shows, kept apart from the tab so that the text, the kind and
// the results outlive it: the music page keeps one and hands it to each tab it builds. Each kind
// has its own paged list; only the current kind is ever asked.
class MSearchController : public QObject {
    Q_OBJECT
public:
    enum class Kind { songs, artists, albums, playlists };
    static constexpr int kKinds = 4;

    // `screenWidth` sizes the cards.
    MSearchController(std::shared_ptr<Building> building, const MusicLibraryParts& parts,
                      int screenWidth, QObject* parent = nullptr);
    ~MSearchController() override;

    const std::shared_ptr<Building>& building() const { return building_; }
    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    Kind kind() const { return kind_; }
    bool isSearching() const { return searching_; }
    bool hasSearched() const { return searched_; }
    bool isChangingKind() const { return changingKind_; }

    // Empties every kind and asks the current one for the text's first page. An empty text asks
    // nothing and leaves every kind empty.
    void newSearch();
    // The kind button at `position` (0 to 3): a new search of that kind, unless it is the
    // current one.
    void sortChanged(int position);

    // The four lists' views, one over the other; each cell is a `MusicModelCheckBox` of its
    // record around its card. with the current kind's on top. The tab shows
    // it while it lives and gives it back when it goes.
    QStackedWidget* results() const { return results_; }
    PagedListView* currentList() const;
    const LibraryList<Song>& songs() const { return *songs_; }
    const LibraryList<Artist>& artists() const { return *artists_; }
    const LibraryList<Album>& albums() const { return *albums_; }
    const LibraryList<Playlist>& playlists() const { return *playlists_; }

Q_SIGNALS:
    // Any of the flags, the kind or the results changed.
    void changed();

private:
    template <typename T, typename Ask>
    std::unique_ptr<LibraryList<T>> makeList(Kind kind, QSize cell,
                                             typename LibraryList<T>::CardBuilder build, Ask ask);
    template <typename T> const LibraryList<T>& listOf() const;
    // The answer to the current kind's page: the search has ended.
    void searchEnded(int generation);
    QWidget* from() const;
    // An artist's or album's card: its name over its Persian name.
    QWidget* pillCard(const MusicModel& record, const std::string& faName,
                      std::function<void(std::int64_t id)> open) const;

    std::shared_ptr<Building> building_;
    // A copy: the window hands each screen its parts anew, so the caller's may not outlive it.
    const MusicLibraryParts parts_;
    AppLocalizations texts_;
    int screenWidth_;
    QString text_;
    Kind kind_ = Kind::songs;
    bool searching_ = false;
    bool searched_ = false;
    bool changingKind_ = false;
    // Counts new searches: an answer to an earlier one changes no flag.
    int generation_ = 0;
    // Owned: deleted with the controller unless a tab holds it then.
    QStackedWidget* results_;
    std::unique_ptr<LibraryList<Song>> songs_;
    std::unique_ptr<LibraryList<Artist>> artists_;
    std::unique_ptr<LibraryList<Album>> albums_;
    std::unique_ptr<LibraryList<Playlist>> playlists_;
};

} // namespace halvoro
