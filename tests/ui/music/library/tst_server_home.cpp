// The online library's home and its place in the music page: how many new songs a width shows,
// the stand-ins before the lists come, what the cards and "See all" do, the lists asked once and
// shown again from memory, the tabs of the library's body, and pictures of the home.
#include "../../uikit/ScreenshotGallery.h"
#include "../MusicPageWorld.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/EventLoopWait.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/library/home/MusicServerView.h"
#include "ui/music/library/home/ServerHomeTab.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/Carousel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using HomeSection = ServerHomeTab::Section;

// Records are numbered from 1, with the number in both id and index: count 2 and prefix "n" give
// ids n1 and n2 with indexes 101 and 102. The prefix keeps the featured and new songs apart by id
// and title, but their indexes overlap, so f1 and n1 both have 101.
Json homeSongEntries(int count, const char* prefix) {
    Json entries = Json::array();
    for (int index = 1; index <= count; ++index) {
        entries.push_back({{"id", std::string(prefix) + std::to_string(index)},
                           {"index", 100 + index},
                           {"title", std::string(prefix) + " song " + std::to_string(index)},
                           {"artist_name", "Singer"},
                           {"artist_id", 3},
                           {"file_size", 1000},
                           {"image_size", 10},
                           {"is_liked_by_user", 0},
                           {"path", "song.mp3"},
                           {"cover", "cover.png"},
                           {"special_cover", ""}});
    }
    return entries;
}

// Ids run from 1 to count, so the third card opens as "artist 3". A count of 0 gives an empty
// array, which the server counts as a good answer, not a failure.
Json homeArtistEntries(int count) {
    Json entries = Json::array();
    for (int index = 1; index <= count; ++index) {
        entries.push_back({{"id", index},
                           {"name", "Artist " + std::to_string(index)},
                           {"fa_name", "هنرمند"},
                           {"cover", "cover.png"},
                           {"special_cover", ""},
                           {"followed_by_user", nullptr},
                           {"likes", "0"},
                           {"play_count", "0"}});
    }
    return entries;
}

// Ids start at 71, so the second record is playlist 72 and no playlist id can be mistaken for one
// of the few artist ids used here.
Json homePlaylistEntries(int count) {
    Json entries = Json::array();
    for (int index = 1; index <= count; ++index) {
        entries.push_back({{"id", 70 + index},
                           {"name", "List " + std::to_string(index)},
                           {"user_name", "Ana"},
                           {"special_cover", ""}});
    }
    return entries;
}

// The records sit one level down, under listKey and then "data". The caller must pick the key its
// endpoint uses: "songs" for song lists, "content" for playlists and artists.
QByteArray homeReply(const char* listKey, const Json& entries) {
    return QByteArray::fromStdString(Json{{"msg", "ok"}, {listKey, {{"data", entries}}}}.dump());
}

// How many of each list the server gives.
struct HomeCounts {
    // A count left at 0 is still answered, with an empty list. A failed request is a different
    // case and has to be made by answering std::nullopt by hand.
    int featured = 0;
    int newSongs = 0;
    int playlists = 0;
    int artists = 0;
};

// The openers given to the library write what they were asked to open into `opened`, so a test
// reads the taps back as text in the order they came, without a dialog being made.
class ServerHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The members are built before SetUp runs, so whatever was asked while the world and
        // controller were made is dropped here. What waits later then comes from the home under
        // test.
        world.world.app.server.waiting.clear();
        // The openers have to be set before a home is made from `library`. The two that are handed
        // a building also check that it is the very one the controller was given.
        library.openArtist = [this](QWidget*, const std::shared_ptr<Building>& building,
                                    const Artist& artist) {
            EXPECT_EQ(building, world.building());
            opened.push_back("artist " + std::to_string(artist.id));
        };
        library.openPlaylist = [this](QWidget*, const std::shared_ptr<Building>& building,
                                      const Playlist& playlist) {
            EXPECT_EQ(building, world.building());
            opened.push_back("playlist " + std::to_string(playlist.id));
        };
        library.openSongPlaylists = [this](QWidget*, const Song& song) {
            opened.push_back("song playlists " + song.uuid);
        };
    }

    // The home is a child of `screen`, which deletes it at the end unless the test does so sooner.
    // A second call adds another home beside the first, so tests that reopen it delete the old one
    // before. Every home made here shares the fixture's controller, and with it the lists already
    // loaded.
    ServerHomeTab* showHome(int width) {
        auto* home = new ServerHomeTab(controller, library, &screen);
        screen.resize(width, 900);
        home->resize(width, 900);
        screen.show();
        home->show();
        test::runPending();
        return home;
    }
    std::deque<FakeServerGateway::Request>& waiting() { return world.world.app.server.waiting; }
    // Answers every request waiting, each list with its count of records.
    void answer(const HomeCounts& counts) {
        // The queue is moved out before anything is answered, because an answer may lead to a new
        // request and adding to a deque while walking it breaks the iterators. Such a new request
        // lands in the emptied queue and stays waiting for the test to see.
        auto asked = std::move(waiting());
        waiting().clear();
        for (auto& request : asked) {
            const auto flag = [&](const char* key) {
                return musicQueryValue(request.query, key) == "1";
            };
            // Featured and new songs share one endpoint and differ only in "only_specials", so the
            // featured case must be tested first; the plain getSongs branch would otherwise take
            // both. A request to another endpoint matches no branch and is dropped unanswered.
            if (request.endpoint == Urls::getSongs && flag("only_specials"))
                request.answer(homeReply("songs", homeSongEntries(counts.featured, "f")));
            else if (request.endpoint == Urls::getSongs)
                request.answer(homeReply("songs", homeSongEntries(counts.newSongs, "n")));
            else if (request.endpoint == Urls::getPlaylists)
                request.answer(homeReply("content", homePlaylistEntries(counts.playlists)));
            else if (request.endpoint == Urls::getArtists)
                request.answer(homeReply("content", homeArtistEntries(counts.artists)));
        }
        // The new cards show with the next round of events.
        test::runPending();
    }
    // This counts from the start of the test and is never reset, so a check that nothing more was
    // played has to compare with a count taken before.
    std::size_t plays() { return world.sent().count(CommandTypes::COMM_AUDIO_PLAY); }

    // The order of these members matters: the controller and the library parts are built from
    // `world`, so it comes first. `screen` comes last and is destroyed first, which takes the
    // homes parented to it away while the controller and library they were given still exist.
    MusicPageWorld world;
    MusicPlayerPageController controller{world.controllerParts(), world.building(), nullptr};
    MusicLibraryParts library = world.libraryParts();
    std::vector<std::string> opened;
    QWidget screen;
};

void homeTap(QWidget* card) {
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
}

// The count does not simply grow with the width: 300 gives 12, 400 gives 9 and 1300 gives 7, as it
// depends on how many cards fill whole lines. The last two cases pin the lower edge, where 113
// still gives 6 songs and 112 gives none.
TEST(ServerHome, TheNewSongsFillWholeLinesOfTheWidth) {
    const struct {
        int width;
        int songs;
    } cases[] = {{2000, 7}, {1300, 7}, {768, 12}, {700, 12}, {400, 9},
                 {300, 12}, {200, 6},  {113, 6},  {112, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ServerHomeTab::newSongCount(c.width), c.songs);
    }
}

// No request is answered in this test, so both homes stay in their loading state from start to
// end.
TEST_F(ServerHomeTest, StandInsHoldEachPlaceUntilTheListsComeAndTakeNoPress) {
    for (const auto& [width, songs] : {std::pair{1300, 7}, std::pair{700, 12}}) {
        SCOPED_TRACE(width);
        ServerHomeTab* home = showHome(width);
        Carousel* carousel = home->carousel();
        ASSERT_EQ(carousel->slideCount(), 1);
        EXPECT_EQ(carousel->height(), 200);
        EXPECT_EQ(carousel->slide(0)->width(), 350);
        // Only the descendants of the card are searched, as findChildren leaves out the widget it
        // is called on.
        const auto shimmers = [](QWidget* card) {
            return std::ranges::any_of(card->findChildren<QWidget*>(), isShimmerBox);
        };
        EXPECT_TRUE(shimmers(carousel->slide(0)));
        const struct {
            HomeSection section;
            int count;
        } sections[] = {{HomeSection::newSongs, songs},
                        {HomeSection::playlists, 6},
                        {HomeSection::artists, 12}};
        for (const auto& s : sections) {
            SCOPED_TRACE(int(s.section));
            const auto cards = home->cards(s.section);
            EXPECT_EQ(cards.size(), s.count);
            for (MusicCardButton* card : cards) {
                EXPECT_TRUE(shimmers(card));
                EXPECT_FALSE(card->pressable());
                homeTap(card);
            }
        }
        homeTap(carousel->slide(0));
        // Both records are needed here: a playlist or artist tap would show in `opened`, a song
        // tap only as a play command.
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(plays(), 0u);
        // Without this the next width would add its home next to this one on the same screen.
        delete home;
    }
}

TEST_F(ServerHomeTest, TheListsShowAsCardsAndFewerNewSongsThanFitAreAllShown) {
    ServerHomeTab* home = showHome(1300);
    // Twenty new songs are more than the 12 that the widest set of cards below needs, so the width
    // alone decides how many show.
    answer({.featured = 2, .newSongs = 20, .playlists = 2, .artists = 3});
    EXPECT_EQ(home->carousel()->slideCount(), 2);
    EXPECT_EQ(home->cards(HomeSection::playlists).size(), 2);
    EXPECT_EQ(home->cards(HomeSection::artists).size(), 3);
    test::expectShows(home, QStringLiteral("n song 1"));
    test::expectShows(home, QStringLiteral("List 2"));
    test::expectShows(home, QStringLiteral("Artist 3"));
    const struct {
        int width;
        int songs;
    } widths[] = {{1300, 7}, {700, 12}, {400, 9}, {200, 6}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        // The cards are counted straight after the resize, with no round of events between, so the
        // home must fit its songs to the width within the resize itself. No request is answered
        // here either: the extra cards come from the 20 songs already held.
        home->resize(w.width, 900);
        EXPECT_EQ(home->cards(HomeSection::newSongs).size(), w.songs);
    }
    delete home;

    // The fixture's controller already holds the longer lists and would show them again, so a
    // short list needs a controller that has loaded nothing.
    MusicPlayerPageController few(world.controllerParts(), world.building(), nullptr);
    // Drops what was asked before the new home exists, so answer() meets the requests that follow
    // from making it.
    world.world.app.server.waiting.clear();
    auto* fewHome = new ServerHomeTab(few, library, &screen);
    fewHome->resize(1300, 900);
    answer({.featured = 1, .newSongs = 3, .playlists = 1, .artists = 1});
    EXPECT_EQ(fewHome->cards(HomeSection::newSongs).size(), 3);
    for (MusicCardButton* card : fewHome->cards(HomeSection::newSongs))
        EXPECT_TRUE(card->pressable());
}

TEST_F(ServerHomeTest, ATapPlaysWithItsListOrOpensItsDialogAndAHeldSongOpensItsPlaylists) {
    ServerHomeTab* home = showHome(1300);
    answer({.featured = 2, .newSongs = 5, .playlists = 2, .artists = 3});
    // This copy keeps the player object alive after the building's pointer is set to null further
    // down, so only the pointer changes and not the player's lifetime.
    const auto player = world.building()->musicPlayer;
    ASSERT_TRUE(player);
    // The second card is song n2. Its play command carries the number from "index", 100 + 2 = 102,
    // and the indexes of all five new songs as the list to go on with.
    homeTap(home->cards(HomeSection::newSongs).at(1));
    ASSERT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_PLAY).size(), 1u);
    Json play = world.sentOf(CommandTypes::COMM_AUDIO_PLAY).front();
    EXPECT_EQ(play["id"], 102);
    EXPECT_EQ(play["listArray"], Json({101, 102, 103, 104, 105})) << "the new songs' list";
    // The featured songs reuse the indexes 101 and 102, so it is the length of the list, two and
    // not five, that shows the tap played within the featured list.
    homeTap(home->carousel()->slide(0));
    ASSERT_EQ(world.sentOf(CommandTypes::COMM_AUDIO_PLAY).size(), 2u);
    play = world.sentOf(CommandTypes::COMM_AUDIO_PLAY).back();
    EXPECT_EQ(play["listArray"], Json({101, 102})) << "the featured list";

    homeTap(home->cards(HomeSection::playlists).at(1));
    homeTap(home->cards(HomeSection::artists).at(2));
    // A press is held until the third opener call arrives, which must come from the holding itself
    // since the button is still down. The release afterwards must not add an entry of its own, and
    // the exact comparison below would catch one.
    MusicCardButton* held = home->cards(HomeSection::newSongs).at(0);
    QTest::mousePress(held, Qt::LeftButton, {}, held->rect().center());
    EXPECT_TRUE(test::waitUntil([&] { return opened.size() == 3; }));
    QTest::mouseRelease(held, Qt::LeftButton, {}, held->rect().center());
    // The numbers come from the records: the second playlist is 70 + 2 = 72, the third artist is
    // 3, and the held song is known by its "id" text, n1.
    EXPECT_EQ(opened, (std::vector<std::string>{"playlist 72", "artist 3", "song playlists n1"}));

    // Without a current player a song tile does nothing.
    world.building()->musicPlayer = nullptr;
    const std::size_t before = plays();
    homeTap(home->cards(HomeSection::newSongs).at(0));
    homeTap(home->carousel()->slide(0));
    EXPECT_EQ(plays(), before);
}

TEST_F(ServerHomeTest, SeeAllSwitchesToItsSectionsTab) {
    ServerHomeTab* home = showHome(1300);
    const struct {
        HomeSection section;
        int tab;
    } cases[] = {
        {HomeSection::newSongs, 1}, {HomeSection::artists, 2}, {HomeSection::playlists, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Going back to tab 0 first means each case sees a real switch and cannot pass on the tab
        // left by the case before.
        controller.changeTab(0);
        home->seeAllButton(c.section)->click();
        EXPECT_EQ(controller.currentTab(), c.tab);
    }
}

TEST_F(ServerHomeTest, TheListsAreAskedOnceAndShownFromMemoryWhenTheHomeOpensAgain) {
    ServerHomeTab* home = showHome(1300);
    // The four requests go out in a fixed order, which the table below checks and the failing of
    // the artists further down relies on: they are at position 2.
    ASSERT_EQ(waiting().size(), 4u);
    using Query = std::vector<std::pair<std::string, std::string>>;
    const struct {
        Urls endpoint;
        Query query;
    } expected[] = {
        {Urls::getSongs, {{"type", "newest"}, {"only_new_musics", "1"}, {"only_specials", "0"}}},
        {Urls::getPlaylists, {{"type", "exclusive"}, {"limitation", "6"}}},
        {Urls::getArtists, {{"type", "top"}, {"limitation", "12"}}},
        {Urls::getSongs, {{"type", "top"}, {"only_specials", "1"}, {"only_new_musics", "0"}}},
    };
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(waiting()[index].endpoint, expected[index].endpoint);
        // Only the keys named in the table are compared, so a request may carry others without
        // failing here.
        for (const auto& [key, value] : expected[index].query)
            EXPECT_EQ(musicQueryValue(waiting()[index].query, key), value) << key;
    }
    controller.getServerHomeContent();
    EXPECT_EQ(waiting().size(), 4u) << "none asked again while its request is out";

    // The artists fail: only they are asked again.
    auto artists = std::move(waiting()[2].answer);
    // The artists' callback has been moved out, so its entry can go from the queue before the
    // callback runs. Left in, answer() would meet a request whose callback is gone.
    waiting().erase(waiting().begin() + 2);
    // An answer of std::nullopt stands for a request that failed, unlike an empty list, which
    // would count as loaded.
    artists(std::nullopt);
    answer({.featured = 2, .newSongs = 9, .playlists = 2, .artists = 0});
    delete home;
    // A new home on the same controller finds the lists there. Nothing is answered after this
    // point, so the 7 of the 9 new songs that fit and the 2 featured slides can only come from
    // memory, and the one request waiting is for the list that failed.
    home = showHome(1300);
    ASSERT_EQ(waiting().size(), 1u);
    EXPECT_EQ(waiting().front().endpoint, Urls::getArtists);
    EXPECT_EQ(home->cards(HomeSection::newSongs).size(), 7);
    EXPECT_EQ(home->carousel()->slideCount(), 2);
    test::expectShows(home, QStringLiteral("f song 2"));
}

TEST_F(ServerHomeTest, TheLibraryBodyShowsTheTabTheBarChoseAndSearchesOnTheSearchTab) {
    // The count is checked before the artists tab has ever been chosen, which shows that the tabs
    // are made together with the view, and only once.
    int made = 0;
    QWidget* searchTab = nullptr;
    MusicServerTabs tabs{
        .makeArtistsTab = [&](MusicPlayerPageController& page, QWidget* parent) -> QWidget* {
            EXPECT_EQ(&page, &controller);
            ++made;
            return new QLabel(QStringLiteral("artists tab"), parent);
        },
        .makeSearchTab = [&](MusicPlayerPageController&, QWidget* parent) -> QWidget* {
            return searchTab = new QLabel(QStringLiteral("search tab"), parent);
        }};
    MusicServerView view(controller, library, tabs, &screen);
    screen.resize(1000, 800);
    view.resize(1000, 800);
    screen.show();
    test::runPending();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(view.count(), 5);
    EXPECT_EQ(view.currentWidget(), view.home());
    const QString notYet = uiText(AppLocalizations(world.language).notAvailableYet());
    // A null `shows` marks a tab with no maker given here, tabs 1 and 3, which must show the "not
    // available yet" text. The home comes last so that returning to it from another tab is covered
    // too.
    const struct {
        int tab;
        const char* shows;
    } cases[] = {{1, nullptr}, {2, "artists tab"}, {3, nullptr}, {0, "New Songs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        controller.changeTab(c.tab);
        test::runPending();
        EXPECT_EQ(view.currentIndex(), c.tab);
        test::expectShows(view.currentWidget(), c.shows ? QString::fromLatin1(c.shows) : notYet);
    }
    // Collects each text the controller sends on, so the check at the end covers both the text and
    // that it was sent once.
    QStringList searched;
    QObject::connect(&controller, &MusicPlayerPageController::searchRequested, &controller,
                     [&](const QString& text) { searched << text; });
    controller.search(QStringLiteral("پاپ"));
    EXPECT_EQ(controller.currentTab(), 4);
    // The maker's label sits inside the page shown and is not the page itself, so it is looked up
    // among the children of the current widget.
    EXPECT_EQ(view.currentWidget()->findChild<QLabel*>(), searchTab);
    EXPECT_EQ(searched, QStringList{QStringLiteral("پاپ")});
}

TEST(ServerHomeGallery, TheHomeWithItsListsAtTwoWidths) {
    for (const int width : {1300, 700}) {
        SCOPED_TRACE(width);
        MusicPageWorld world;
        world.building()->isAdmin = true;
        world.first()->songName = "Rain on the window";
        // Kept outside the builder because the page built there goes on using the controller after
        // the builder returns.
        std::unique_ptr<MusicPlayerPageController> controller;
        test::ScreenshotGallery::shoot(
            QStringLiteral("music-server-home-%1").arg(width), {width, 820},
            [&](const AppLocalizations& texts) -> QWidget* {
                // The language has to be set before the controller and the page parts are made
                // from the world, or they would be built with the previous one.
                world.language = texts.language();
                controller = std::make_unique<MusicPlayerPageController>(world.controllerParts(),
                                                                         world.building(), nullptr);
                MusicPageParts parts = world.pageParts();
                parts.library.emplace(world.libraryParts());
                auto* page = new MusicPlayerPage(*controller, parts);
                // The queue is emptied first for the same reason as in the fixture's answer():
                // answering may ask for more.
                auto asked = std::move(world.world.app.server.waiting);
                world.world.app.server.waiting.clear();
                for (auto& request : asked) {
                    // Fourteen new songs are more than either width shows, so the counts of 7 and
                    // 12 checked later come from the width and not from the list running out.
                    const bool featured = musicQueryValue(request.query, "only_specials") == "1";
                    if (request.endpoint == Urls::getSongs)
                        request.answer(homeReply(
                            "songs", homeSongEntries(featured ? 3 : 14, featured ? "f" : "n")));
                    else if (request.endpoint == Urls::getPlaylists)
                        request.answer(homeReply("content", homePlaylistEntries(4)));
                    else if (request.endpoint == Urls::getArtists)
                        request.answer(homeReply("content", homeArtistEntries(5)));
                }
                return page;
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* home = shown->findChild<ServerHomeTab*>();
                ASSERT_TRUE(home);
                const Language language = texts.language();
                for (const QString& title :
                     {textIn(language, "آهنگ های جدید", "New Songs", "أغاني جديدة"),
                      textIn(language, "لیست های پخش", "Playlists", "قوائم التشغيل")})
                    test::expectShows(home, title);
                EXPECT_EQ(home->cards(HomeSection::artists).size(), 5) << "further down";
                EXPECT_EQ(home->cards(HomeSection::newSongs).size(), width == 1300 ? 7 : 12);
                EXPECT_EQ(home->carousel()->slideCount(), 3);
                const QPushButton* seeAll = home->seeAllButton(HomeSection::newSongs);
                // The button's left edge is measured in the home's own coordinates and compared
                // with the middle, 650 for the wide picture and 350 for the narrow one. In the
                // languages written from right to left the end of the line is on the left.
                const int seeAllX = seeAll->mapTo(home, QPoint()).x();
                // "See all" at the end of its line: the right in English, the left otherwise.
                if (language == Language::English)
                    EXPECT_GT(seeAllX, width / 2);
                else
                    EXPECT_LT(seeAllX, width / 2);
            });
        controller.reset();
    }
}

} // namespace
} // namespace halvoro
