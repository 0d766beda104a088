// The online library's Songs, Artists and Playlists tabs against the test's server: what each
// asks and when, the sort and kind choices, the user's own playlists, playing within a list,
// and pictures of each tab.
#include "../../items/ShownWidget.h"
#include "../../toolkit/DialogWindow.h"
#include "../../uikit/ScreenshotGallery.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/session/Auth.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/music/library/cards/MusicCardParts.h"
#include "ui/music/library/tabs/ServerLibraryTabs.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/Carousel.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using LibraryTabsRequest = FakeServerGateway::Request;

// A missing key and an empty value both give an empty string, so comparing with "0" or "1" also
// proves that the key was sent.
std::string libraryTabsQueryValue(const ServerGateway::Query& query, const std::string& key) {
    for (const auto& [name, value] : query)
        if (name == key) return value;
    return {};
}

// The index serves as the number in the play commands, so songs 1 to 3 are expected there as 1, 2
// and 3. The text id is only the same number after a "u".
Json libraryTabsSong(std::int64_t index) {
    return Json{{"id", "u" + std::to_string(index)},
                {"index", index},
                {"title", "Song " + std::to_string(index)},
                {"artist_name", "Sima"},
                {"artist_id", 5},
                {"file_size", 10},
                {"image_size", 1},
                {"is_liked_by_user", 0},
                {"path", "s.mp3"},
                {"cover", ""},
                {"special_cover", ""}};
}

Json libraryTabsArtist(std::int64_t id) {
    return Json{{"id", id},
                {"name", "Artist " + std::to_string(id)},
                {"fa_name", "هنرمند"},
                {"cover", ""},
                {"special_cover", ""}};
}

// Without an owner the record has no "user_id" at all, as for a playlist whose owner is not told.
// Because of the second parameter this function does not fit the plain `make` pointer below, so
// callers wrap it in a lambda of one argument.
Json libraryTabsPlaylist(std::int64_t id, std::optional<std::int64_t> owner = std::nullopt) {
    Json playlist{{"id", id},
                  {"name", "List " + std::to_string(id)},
                  {"user_name", "Ana"},
                  {"special_cover", ""}};
    if (owner) playlist["user_id"] = *owner;
    return playlist;
}

// `count` records from `first` on, made by `make`.
Json libraryTabsRecords(int count, std::int64_t first, Json (*make)(std::int64_t)) {
    // Numbers run upwards from `first`: a count of 2 from 100 gives records 100 and 101. A count
    // of 0 gives the empty page that ends a list.
    Json data = Json::array();
    for (int n = 0; n < count; ++n)
        data.push_back(make(first + n));
    return data;
}

// `extra` is merged at the top level, beside the list and not inside it. That is where
// "hasFavorite" belongs, which tells the playlists tab whether to put the favourites row first.
QByteArray libraryTabsReply(const char* listKey, const Json& data,
                            const Json& extra = Json::object()) {
    Json reply{{"msg", "ok"}, {listKey, {{"data", data}}}};
    reply.update(extra);
    return QByteArray::fromStdString(reply.dump());
}

// The account's building with its player as the current one, the library's parts over the
// test's server, and the openers recording what they were asked to open.
struct LibraryTabsWorld {
    // The player is set because a tapped song is sent to the building's current one. The requests
    // made while the world was set up are cleared afterwards, so tests count only what their tab
    // asks.
    LibraryTabsWorld() {
        building()->musicPlayer = world.item<MusicPlayer>(ItemTypes::musicPlayer);
        server().waiting.clear();
    }
    std::shared_ptr<Building> building() { return world.user().buildings.at(0); }
    FakeServerGateway& server() { return world.app.server; }
    // The parts are made anew on each call, so a test that wants another language sets `language`
    // before calling. The openers keep a pointer to this world, which therefore has to outlive the
    // tab; the tests declare the world first for that reason.
    MusicLibraryParts parts() {
        return MusicLibraryParts{
            .server = server(),
            // Nothing listens there: covers fall back to the library's own pictures at once.
            .musicFilesBaseUrl = "http://127.0.0.1:9/",
            .images = images,
            .auth = world.app.auth(),
            .theme = test::darkColors(),
            .language = language,
            .openArtist = [this](QWidget*, const std::shared_ptr<Building>&,
                                 const Artist& artist) { opened.push_back(artist.name); },
            .openAlbum = {},
            .openPlaylist = [this](QWidget*, const std::shared_ptr<Building>&,
                                   const Playlist& playlist) { opened.push_back(playlist.name); },
            .openSongPlaylists = [this](QWidget*,
                                        const Song& song) { opened.push_back(song.name); }};
    }
    // Takes the waiting request to `endpoint` whose "only_specials" is `specials`.
    std::optional<LibraryTabsRequest> take(Urls endpoint, bool specials) {
        // The oldest match is taken. A request that lacks "only_specials" matches neither value
        // and stays in the queue. With no match the result is empty, so tests that expect a
        // request either assert on it or use it directly.
        for (auto it = server().waiting.begin(); it != server().waiting.end(); ++it) {
            if (it->endpoint != endpoint ||
                libraryTabsQueryValue(it->query, "only_specials") != (specials ? "1" : "0"))
                continue;
            // Moved out before the erase, which destroys the entry in the queue. The caller then
            // holds the request and can answer it much later, which is how late replies are played
            // out.
            LibraryTabsRequest taken = std::move(*it);
            server().waiting.erase(it);
            return taken;
        }
        return std::nullopt;
    }
    // Featured and main requests are counted together, so a test takes the featured one first if
    // the number is to speak of pages alone.
    std::size_t waitingFor(Urls endpoint) {
        return std::size_t(std::count_if(
            server().waiting.begin(), server().waiting.end(),
            [endpoint](const LibraryTabsRequest& each) { return each.endpoint == endpoint; }));
    }
    // Holds each play command since the sent commands were last cleared, oldest first.
    std::vector<Json> plays() {
        std::vector<Json> bodies;
        for (const auto& each : world.app.sent.of(CommandTypes::COMM_AUDIO_PLAY))
            bodies.push_back(each.json);
        return bodies;
    }

    test::ItemWorld world;
    // Declared before the cache that is built on its path, so the folder is still there when the
    // cache is destroyed.
    QTemporaryDir covers;
    NetworkImageCache images{covers.path()};
    Language language = Language::English;
    std::vector<std::string> opened;
};

// The round of events lets the layout settle, so that the list has its cells and a scroll range
// before a test reads them.
void libraryTabsShow(QWidget& tab) {
    tab.resize(800, 700);
    tab.show();
    QCoreApplication::processEvents();
}

// Going to the top first makes sure the value really changes. A scroll bar already at its end
// would report nothing when set to the same value, and a repeated scroll to the end would then
// test nothing. With `beforeEnd` 1 the bar stops one unit short of its maximum.
void libraryTabsScrollTo(PagedListView* view, int beforeEnd) {
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    bar->setValue(bar->maximum() - beforeEnd);
}

int libraryTabsShownStandIns(PagedListView* view) {
    int shown = 0;
    for (MusicCardButton* card : view->viewport()->findChildren<MusicCardButton*>())
        if (card->isVisible() && !card->pressable()) ++shown;
    return shown;
}

// Each tab, its main list's requests and their answers.
struct LibraryTabsKind {
    const char* name;
    // The widget is made without a parent, so the caller has to own it.
    std::function<QWidget*(LibraryTabsWorld&)> make;
    // Each kind casts the widget to its own tab class, so `view` may only be given a widget made
    // by `make` of the same kind.
    std::function<PagedListView*(QWidget*)> view;
    Urls endpoint;
    const char* listKey;
    Json (*record)(std::int64_t);
    // The "type" the tab sends with its first main request, before the user has chosen anything.
    const char* firstType;
    const char* firstName;
};

// The order matters: the sort test picks songs as 0 and artists as 1. Songs and artists begin with
// the newest, playlists with "top", and the answers differ in their key, "songs" against
// "content".
std::vector<LibraryTabsKind> libraryTabsKinds() {
    return {
        {"songs",
         [](LibraryTabsWorld& w) { return new ServerMusicsTab(nullptr, w.building(), w.parts()); },
         [](QWidget* tab) { return static_cast<ServerMusicsTab*>(tab)->view(); }, Urls::getSongs,
         "songs", libraryTabsSong, "newest", "Song 1"},
        {"artists",
         [](LibraryTabsWorld& w) { return new ServerArtistsTab(nullptr, w.building(), w.parts()); },
         [](QWidget* tab) { return static_cast<ServerArtistsTab*>(tab)->view(); }, Urls::getArtists,
         "content", libraryTabsArtist, "newest", "Artist 1"},
        {"playlists",
         [](LibraryTabsWorld& w) {
             // The empty last argument leaves out the playlist editor, so tests that add or edit
             // use LibraryTabsPlaylists instead.
             return new ServerPlaylistsTab(nullptr, w.building(), w.parts(), {});
         },
         [](QWidget* tab) { return static_cast<ServerPlaylistsTab*>(tab)->view(); },
         Urls::getPlaylists, "content", [](std::int64_t id) { return libraryTabsPlaylist(id); },
         "top", "List 1"},
    };
}

TEST(ServerLibraryTabs, EachTabPagesOnlyAtTheVeryEndOnePageAtATimeUntilAnEmptyPage) {
    for (const LibraryTabsKind& kind : libraryTabsKinds()) {
        SCOPED_TRACE(kind.name);
        LibraryTabsWorld world;
        std::unique_ptr<QWidget> tab(kind.make(world));
        libraryTabsShow(*tab);
        PagedListView* view = kind.view(tab.get());
        // The featured list and page 1 are both asked at start, neither waiting for the other.
        auto specials = world.take(kind.endpoint, true);
        auto first = world.take(kind.endpoint, false);
        ASSERT_TRUE(specials && first);
        EXPECT_EQ(libraryTabsQueryValue(specials->query, "type"), "top");
        EXPECT_EQ(libraryTabsQueryValue(first->query, "type"), kind.firstType);
        EXPECT_EQ(libraryTabsQueryValue(first->query, "page"), "1");
        EXPECT_EQ(libraryTabsQueryValue(first->query, "limitation"), "24");
        EXPECT_EQ(libraryTabsShownStandIns(view), 24);
        // The featured list is answered even though it is empty, because the playlists tab asks no
        // further page while that request is out.
        specials->answer(libraryTabsReply(kind.listKey, Json::array()));
        // "hasFavorite" is false so that the playlists too show exactly 24 rows; with true they
        // would have the favourites on top, 25 in all.
        first->answer(libraryTabsReply(kind.listKey, libraryTabsRecords(24, 1, kind.record),
                                       Json{{"hasFavorite", false}}));
        EXPECT_EQ(view->count(), 24);

        // The next page is asked only at the very end, so one unit short of it must leave the
        // queue empty.
        libraryTabsScrollTo(view, 1);
        EXPECT_EQ(world.waitingFor(kind.endpoint), 0u) << "1 unit before the end";
        libraryTabsScrollTo(view, 0);
        ASSERT_EQ(world.waitingFor(kind.endpoint), 1u);
        // The helper goes to the top and back down, so the end is truly reached a second time
        // while page 2 is still unanswered.
        libraryTabsScrollTo(view, 0);
        EXPECT_EQ(world.waitingFor(kind.endpoint), 1u) << "not while that page loads";
        auto second = world.take(kind.endpoint, false);
        ASSERT_TRUE(second);
        EXPECT_EQ(libraryTabsQueryValue(second->query, "page"), "2");
        // An empty page means that there is no more. It adds no rows and stops the paging, so
        // reaching the end again asks nothing.
        second->answer(libraryTabsReply(kind.listKey, Json::array()));
        libraryTabsScrollTo(view, 0);
        EXPECT_EQ(world.waitingFor(kind.endpoint), 0u) << "after an empty page";
        EXPECT_EQ(view->count(), 24);
    }
}

TEST(ServerLibraryTabs, ASortChangeEmptiesTheGridAndAsksPageOneOfItWhileTheCarouselStays) {
    struct SortCase {
        const char* name;
        // A position in the vector libraryTabsKinds() returns. Playlists have no case, as they
        // switch between two kinds with buttons instead of a sort picker.
        std::size_t kind;
        // The picker's entries in the order shown. Songs have one choice more than artists, but
        // "Most popular" is third in both, so one click position serves both cases.
        std::vector<QString> labels;
    };
    const std::vector<LibraryTabsKind> kinds = libraryTabsKinds();
    const SortCase cases[] = {
        {"songs", 0, {"Best", "Newest ones", "Most popular", "My Lists"}},
        {"artists", 1, {"Best", "Newest ones", "Most popular"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LibraryTabsKind& kind = kinds[c.kind];
        LibraryTabsWorld world;
        std::unique_ptr<QWidget> tab(kind.make(world));
        libraryTabsShow(*tab);
        PagedListView* view = kind.view(tab.get());
        auto* carousel = tab->findChild<Carousel*>();
        ASSERT_NE(carousel, nullptr);
        EXPECT_EQ(carousel->slideCount(), 1) << "the shimmering stand-in";
        world.take(kind.endpoint, true)
            ->answer(libraryTabsReply(kind.listKey, libraryTabsRecords(2, 100, kind.record)));
        world.take(kind.endpoint, false)
            ->answer(libraryTabsReply(kind.listKey, libraryTabsRecords(24, 1, kind.record)));
        EXPECT_EQ(carousel->slideCount(), 2);
        EXPECT_EQ(libraryTabsShownStandIns(view), 0);

        // The button is found by its text, which is the name of the sort in use. The pointer is
        // kept, since the text changes once another sort is picked.
        QPushButton* sort = nullptr;
        for (QPushButton* button : tab->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("Newest ones")) sort = button;
        ASSERT_NE(sort, nullptr) << "the sort button shows the sort at start";
        QTest::mouseClick(sort, Qt::LeftButton);
        auto* picker = test::waitShown<PickerList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->title(), "Sort by");
        std::vector<QString> labels;
        for (PickerEntry* entry : picker->entries())
            labels.push_back(entry->label()->text());
        EXPECT_EQ(labels, c.labels);
        QTest::mouseClick(picker->entries()[2], Qt::LeftButton);
        // The picker reports its choice some rounds of events after the click, so the request is
        // waited for. The count takes in featured requests too, so exactly 1 also shows that the
        // carousel's list was not asked again.
        ASSERT_TRUE(test::waitUntil([&] { return world.waitingFor(kind.endpoint) == 1; }));
        auto asked = world.take(kind.endpoint, false);
        ASSERT_TRUE(asked);
        EXPECT_EQ(libraryTabsQueryValue(asked->query, "type"), "popular");
        EXPECT_EQ(libraryTabsQueryValue(asked->query, "page"), "1");
        EXPECT_EQ(sort->text(), "Most popular");
        EXPECT_EQ(view->count(), 0);
        EXPECT_EQ(libraryTabsShownStandIns(view), 24);
        EXPECT_EQ(carousel->slideCount(), 2);
    }
}

TEST(ServerLibraryTabs, ASongPlaysWithinTheListItWasTappedIn) {
    LibraryTabsWorld world;
    ServerMusicsTab tab(nullptr, world.building(), world.parts());
    libraryTabsShow(tab);
    world.take(Urls::getSongs, true)
        ->answer(libraryTabsReply("songs", libraryTabsRecords(2, 100, libraryTabsSong)));
    world.take(Urls::getSongs, false)
        ->answer(libraryTabsReply("songs", libraryTabsRecords(3, 1, libraryTabsSong)));
    const struct {
        const char* name;
        QWidget* card;
        Json ids;
    } cases[] = {
        {"the grid's", tab.view()->cellWidget(1), Json{1, 2, 3}},
        {"a featured one", tab.carousel()->slide(0), Json{100, 101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing between the cases leaves exactly one play command to read in each.
        world.world.app.sent.clear();
        auto* card = qobject_cast<MusicCardButton*>(c.card);
        ASSERT_NE(card, nullptr);
        card->click();
        const auto plays = world.plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0]["listArray"], c.ids);
    }
}

// The playlists tab shown, its featured playlists answered.
struct LibraryTabsPlaylists {
    // The featured request is answered at once, with nothing in it, so the tab is free to ask
    // further pages. The first main request is left waiting, and each test decides whether to
    // answer or drop it.
    explicit LibraryTabsPlaylists(LibraryTabsWorld& w)
        : world(w),
          tab(nullptr, w.building(), w.parts(),
              [this](QWidget*, std::optional<Playlist> playlist, std::function<void(bool)> done) {
                  // Adding hands over no playlist and is noted as an empty name, editing is noted
                  // with the playlist's name. The `done` callback is kept so that the test can
                  // later say whether the playlist was saved.
                  edited.push_back(playlist ? playlist->name : "");
                  editDone = std::move(done);
              }) {
        libraryTabsShow(tab);
        world.take(Urls::getPlaylists, true)->answer(libraryTabsReply("content", Json::array()));
    }
    std::optional<LibraryTabsRequest> takeMain() { return world.take(Urls::getPlaylists, false); }
    // Answers page 1 with the user's playlist 1, playlist 2 of another user and, first, the
    // favourites; the list ends there.
    void answerMine(std::optional<LibraryTabsRequest> asked) {
        ASSERT_TRUE(asked);
        // Ownership is decided by comparing with the signed-in user's id, so playlist 1 carries
        // that id and playlist 2 the next number, which is sure to differ.
        const std::int64_t user = world.world.app.auth().user->id;
        asked->answer(libraryTabsReply(
            "content",
            Json::array({libraryTabsPlaylist(1, user), libraryTabsPlaylist(2, user + 1)}),
            Json{{"hasFavorite", true}}));
        // Three rows leave the end in sight, so page 2 is asked at once: it is the last.
        if (auto next = takeMain()) next->answer(libraryTabsReply("content", Json::array()));
    }
    // Finds the row by the record's id, relying on records and cells having the same order with
    // the favourites, id 0, in front. Null means either that the row has no edit button or that no
    // such row exists, so a test that expects null should first check the number of rows.
    QWidget* tailOf(std::int64_t id) {
        for (int index = 0; index < tab.view()->count(); ++index)
            if (tab.list().records().at(std::size_t(index)).id == id)
                return tab.view()->cellWidget(index)->findChild<QToolButton*>(
                    QStringLiteral("editPlaylist"));
        return nullptr;
    }

    LibraryTabsWorld& world;
    // These two come before `tab` because the editor callback given to the tab writes to them:
    // they exist before the tab is built and are destroyed after it. The callback holds a pointer
    // to this object, so it must stay where it was made.
    std::vector<std::string> edited;
    std::function<void(bool)> editDone;
    ServerPlaylistsTab tab;
};

TEST(ServerLibraryTabs, MyListsPageAsMineWithTheFavouritesOnlyOnPageOne) {
    LibraryTabsWorld world;
    LibraryTabsPlaylists playlists(world);
    // The request for the first kind is kept unanswered on purpose, to be answered after the
    // switch to the user's own lists.
    auto first = playlists.takeMain();
    ASSERT_TRUE(first);
    EXPECT_EQ(libraryTabsQueryValue(first->query, "with_favorites"), "1");
    EXPECT_TRUE(playlists.tab.bestButton()->isChecked());

    QTest::mouseClick(playlists.tab.mineButton(), Qt::LeftButton);
    EXPECT_TRUE(playlists.tab.mineButton()->isChecked());
    EXPECT_FALSE(playlists.tab.bestButton()->isChecked());
    auto mine = playlists.takeMain();
    ASSERT_TRUE(mine);
    EXPECT_EQ(libraryTabsQueryValue(mine->query, "type"), "mine");
    EXPECT_EQ(libraryTabsQueryValue(mine->query, "page"), "1");
    EXPECT_EQ(libraryTabsQueryValue(mine->query, "with_favorites"), "1");
    // The answer to the "Best" list asked before comes late and is dropped.
    first->answer(libraryTabsReply(
        "content",
        libraryTabsRecords(24, 500, [](std::int64_t id) { return libraryTabsPlaylist(id); }),
        Json{{"hasFavorite", false}}));
    // Had the late answer been taken, 24 playlists of the wrong kind would be standing here.
    EXPECT_EQ(playlists.tab.view()->count(), 0);
    mine->answer(libraryTabsReply(
        "content",
        libraryTabsRecords(24, 1, [](std::int64_t id) { return libraryTabsPlaylist(id); }),
        Json{{"hasFavorite", true}}));
    // The 24 playlists of the page and the favourites row in front of them.
    EXPECT_EQ(playlists.tab.view()->count(), 25);
    libraryTabsScrollTo(playlists.tab.view(), 0);
    auto second = playlists.takeMain();
    ASSERT_TRUE(second);
    EXPECT_EQ(libraryTabsQueryValue(second->query, "type"), "mine");
    EXPECT_EQ(libraryTabsQueryValue(second->query, "page"), "2");
    // The favourites are asked for with page 1 only. Asked again with page 2, they could turn up a
    // second time in the middle of the list.
    EXPECT_EQ(libraryTabsQueryValue(second->query, "with_favorites"), "0");
}

TEST(ServerLibraryTabs, MyListsWithNothingKeepTheStandInsAndAskNothingMore) {
    LibraryTabsWorld world;
    LibraryTabsPlaylists playlists(world);
    // The request for the first kind is taken out and dropped, so the next takeMain() returns the
    // one for the user's own lists.
    playlists.takeMain();
    playlists.tab.showKind(MusicSortType::mine);
    playlists.takeMain()->answer(
        libraryTabsReply("content", Json::array(), Json{{"hasFavorite", false}}));
    EXPECT_EQ(libraryTabsShownStandIns(playlists.tab.view()), 24);
    libraryTabsScrollTo(playlists.tab.view(), 0);
    EXPECT_EQ(world.waitingFor(Urls::getPlaylists), 0u);
}

TEST(ServerLibraryTabs, OnlyTheUsersOwnPlaylistsCarryEditAndDelete) {
    LibraryTabsWorld world;
    LibraryTabsPlaylists playlists(world);
    // The tab still shows "Best" here, so the buttons follow from who owns the playlist and not
    // from the kind on show.
    playlists.answerMine(playlists.takeMain());
    const struct {
        const char* name;
        std::int64_t id;
        bool tail;
    } cases[] = {
        {"the favourites", 0, false}, {"the user's own", 1, true}, {"another's", 2, false}};
    // The favourites and the two playlists. This has to hold before the loop, because tailOf()
    // also gives null for a row that is not there, and the two cases without buttons would pass
    // for nothing.
    ASSERT_EQ(playlists.tab.view()->count(), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playlists.tailOf(c.id) != nullptr, c.tail);
    }
    // Editing the own one opens the editor with it.
    QTest::mouseClick(static_cast<QToolButton*>(playlists.tailOf(1)), Qt::LeftButton);
    // The name shows that the editor was opened for this playlist; an empty text would mean that
    // it was opened to add a new one.
    EXPECT_EQ(playlists.edited, (std::vector<std::string>{"List 1"}));
}

TEST(ServerLibraryTabs, ASavedPlaylistReloadsTheKindShownAndAnUnsavedOneChangesNothing) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "not saved");
        LibraryTabsWorld world;
        LibraryTabsPlaylists playlists(world);
        playlists.takeMain();
        playlists.tab.showKind(MusicSortType::mine);
        playlists.answerMine(playlists.takeMain());
        QTest::mouseClick(playlists.tab.addButton(), Qt::LeftButton);
        // The empty name stands for adding. The assert also guards the next step, since `editDone`
        // is only set once the editor has been asked for.
        ASSERT_EQ(playlists.edited, (std::vector<std::string>{""}));
        // Plays the part of the editor closing, with true for a saved playlist.
        playlists.editDone(saved);
        auto reload = playlists.takeMain();
        EXPECT_EQ(reload.has_value(), saved);
        if (reload) {
            // The reload begins again at page 1 of the kind on show, with the favourites asked for
            // once more, so the list is rebuilt as on its first load and does not fall back to
            // "Best".
            EXPECT_EQ(libraryTabsQueryValue(reload->query, "type"), "mine");
            EXPECT_EQ(libraryTabsQueryValue(reload->query, "page"), "1");
            EXPECT_EQ(libraryTabsQueryValue(reload->query, "with_favorites"), "1");
            EXPECT_TRUE(playlists.tab.mineButton()->isChecked());
        } else {
            EXPECT_EQ(playlists.tab.view()->count(), 3);
        }
    }
}

TEST(ServerLibraryTabs, DeletingAsksFirstAndReloadsOnlyWhenTheServiceSaysOk) {
    const struct {
        const char* name;
        bool confirm;
        // Without a value the request fails with no answer at all. In the cancelled case nothing
        // is sent, so the value is not used.
        std::optional<QByteArray> reply;
        bool reloads;
    } cases[] = {
        {"cancelled", false, std::nullopt, false},
        {"deleted", true, QByteArray(R"({"msg":"ok"})"), true},
        {"refused", true, QByteArray(R"({"msg":"error"})"), false},
        {"failed", true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryTabsWorld world;
        LibraryTabsPlaylists playlists(world);
        playlists.takeMain();
        playlists.tab.showKind(MusicSortType::mine);
        playlists.answerMine(playlists.takeMain());
        EXPECT_TRUE(playlists.tab.addButton()->isEnabled());
        // The delete button has no finder of its own: it is looked up beside the edit button,
        // under the same parent, so it belongs to the row of playlist 1.
        auto* remove = playlists.tailOf(1)->parentWidget()->findChild<QToolButton*>(
            QStringLiteral("deletePlaylist"));
        ASSERT_NE(remove, nullptr);
        QTest::mouseClick(remove, Qt::LeftButton);
        auto* confirm = test::waitShown<ConfirmationDialog>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_FALSE(test::widgetsShowing(confirm, "Are you sure to delete the playlist?").empty());
        const AppLocalizations texts(Language::English);
        // The dialog's buttons are told apart by their text, so the texts have to be in the same
        // language as the world, which is English by default.
        const QString pressed = uiText(c.confirm ? texts.ok() : texts.cancel());
        for (QPushButton* button : confirm->findChildren<QPushButton*>())
            if (button->text() == pressed) QTest::mouseClick(button, Qt::LeftButton);
        // The dialog is waited out before the queue is checked, so a request sent while it closes
        // would still be noticed.
        if (!c.confirm) {
            ASSERT_TRUE(test::waitUntil([&] { return !test::shownWidget<ConfirmationDialog>(); }));
            EXPECT_TRUE(world.server().waiting.empty());
            continue;
        }
        ASSERT_EQ(world.server().waiting.size(), 1u);
        // Taken out by hand, as take() would not find it unless it carried "only_specials". With
        // the queue empty, what waits after the answer can only have come from that answer.
        LibraryTabsRequest asked = std::move(world.server().waiting.front());
        world.server().waiting.clear();
        EXPECT_EQ(asked.endpoint, Urls::deletePlaylist);
        EXPECT_EQ(libraryTabsQueryValue(asked.query, "id"), "1");
        EXPECT_FALSE(playlists.tab.addButton()->isEnabled()) << "busy while it runs";
        asked.answer(c.reply);
        // Only the reply whose "msg" is "ok" leads to a reload. A refusal and a failure both leave
        // the three rows as they were.
        auto reload = playlists.takeMain();
        EXPECT_EQ(reload.has_value(), c.reloads);
        if (reload) {
            EXPECT_EQ(libraryTabsQueryValue(reload->query, "type"), "mine");
            EXPECT_EQ(libraryTabsQueryValue(reload->query, "page"), "1");
            // The reload has to be answered too, since the add button stays off while a list loads
            // and is checked for being on again just below.
            reload->answer(
                libraryTabsReply("content", Json::array(), Json{{"hasFavorite", false}}));
        } else {
            EXPECT_EQ(playlists.tab.view()->count(), 3);
        }
        EXPECT_TRUE(playlists.tab.addButton()->isEnabled());
    }
}

TEST(ServerLibraryTabs, NoFurtherPlaylistPageIsAskedWhileTheFeaturedOnesLoad) {
    LibraryTabsWorld world;
    // Built directly and not through LibraryTabsPlaylists, whose constructor answers the featured
    // request that has to stay open here.
    ServerPlaylistsTab tab(nullptr, world.building(), world.parts(), {});
    libraryTabsShow(tab);
    auto specials = world.take(Urls::getPlaylists, true);
    ASSERT_TRUE(specials);
    EXPECT_FALSE(tab.addButton()->isEnabled());
    world.take(Urls::getPlaylists, false)
        ->answer(libraryTabsReply(
            "content",
            libraryTabsRecords(24, 1, [](std::int64_t id) { return libraryTabsPlaylist(id); }),
            Json{{"hasFavorite", false}}));
    // Page 1 has come, but the tab stays busy until the featured list is there as well.
    EXPECT_FALSE(tab.addButton()->isEnabled());
    // Reaching the end now asks nothing, but it is not forgotten: once the featured list is
    // answered, page 2 goes out without another scroll.
    libraryTabsScrollTo(tab.view(), 0);
    EXPECT_EQ(world.waitingFor(Urls::getPlaylists), 0u);
    specials->answer(libraryTabsReply("content", Json::array()));
    EXPECT_TRUE(tab.addButton()->isEnabled());
    auto second = world.take(Urls::getPlaylists, false);
    ASSERT_TRUE(second) << "the page held while busy is asked now";
    EXPECT_EQ(libraryTabsQueryValue(second->query, "page"), "2");
}

TEST(ServerLibraryTabs, Screenshots) {
    for (const LibraryTabsKind& kind : libraryTabsKinds()) {
        SCOPED_TRACE(kind.name);
        LibraryTabsWorld world;
        const auto pictures = test::ScreenshotGallery::shoot(
            QStringLiteral("music-library-tab-%1").arg(QLatin1String(kind.name)), QSize(900, 700),
            [&](const AppLocalizations& texts) {
                // Set before the tab is made, because parts() reads the language at that moment.
                world.language = texts.language();
                QWidget* tab = kind.make(world);
                world.take(kind.endpoint, true)
                    ->answer(
                        libraryTabsReply(kind.listKey, libraryTabsRecords(2, 100, kind.record)));
                // Twelve records are fewer than the 24 asked for. "hasFavorite" is sent to all
                // three kinds, but only the playlists turn it into a row, which makes 13 there and
                // leaves 12 for songs and artists.
                world.take(kind.endpoint, false)
                    ->answer(libraryTabsReply(kind.listKey, libraryTabsRecords(12, 1, kind.record),
                                              Json{{"hasFavorite", true}}));
                return tab;
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                const bool playlists = kind.endpoint == Urls::getPlaylists;
                // The favourites come first in the playlists.
                EXPECT_EQ(kind.view(shown)->count(), playlists ? 13 : 12);
                test::expectShows(shown, std::string_view(kind.firstName));
                EXPECT_EQ(shown->findChild<Carousel*>()->slideCount(), 2);
                // The sort shown, or the kind switch with "Best" selected.
                const QString choice = musicSortTitle(
                    playlists ? MusicSortType::top : MusicSortType::newest, texts.language());
                test::expectShows(shown, choice);
                if (playlists) {
                    EXPECT_TRUE(static_cast<ServerPlaylistsTab*>(shown)->bestButton()->isChecked());
                }
            });
        EXPECT_EQ(pictures.size(), 3);
    }
}

} // namespace
} // namespace halvoro
