// The library's search tab and the two playlist dialogs against a gateway the test answers: what
// each asks the service, and what each shows while and after it waits.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/session/Auth.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeServerGateway.h"
#include "testkit/ItemWorld.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/library/playlists/MusicEditPlaylistDialog.h"
#include "ui/music/library/playlists/MusicSongPlaylistsDialog.h"
#include "ui/music/library/search/MSearchController.h"
#include "ui/music/library/search/MusicModelCheckBox.h"
#include "ui/music/library/search/MusicSearchTab.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/PagedListView.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

// Returns the first value under the key. An absent key gives nullopt and not an empty string,
// which lets the tests tell a parameter that was left out from one sent empty.
std::optional<std::string> searchQueryValue(const ServerGateway::Query& query,
                                            const std::string& key) {
    for (const auto& [name, value] : query)
        if (name == key) return value;
    return std::nullopt;
}

// The card of a result: each one sits alone in its record's wrapper.
QWidget* searchCard(const PagedListView* list, int index) {
    // The cast yields null for a null cell as well as for another widget type, so callers can poll
    // this until the card has been made.
    const auto* box = qobject_cast<MusicModelCheckBoxBase*>(list->cellWidget(index));
    return box ? box->child() : nullptr;
}

// Builds a songs page numbered from 1: the second record has uuid "uuid-2", index 2 and title
// "Song 2". Keeping uuid and index different lets a test see which of the two the code under test
// sends. A count of 0 gives a valid reply with an empty list.
QByteArray searchSongsReply(int count) {
    Json songs = Json::array();
    for (int index = 1; index <= count; ++index)
        songs.push_back({{"id", "uuid-" + std::to_string(index)},
                         {"index", index},
                         {"title", "Song " + std::to_string(index)},
                         {"artist_name", "Artist"},
                         {"artist_id", 1},
                         {"file_size", 1},
                         {"image_size", 1},
                         {"is_liked_by_user", 0},
                         {"path", "a.mp3"},
                         {"cover", "a.jpg"},
                         {"special_cover", ""}});
    return QByteArray::fromStdString(Json{{"msg", "ok"}, {"songs", {{"data", songs}}}}.dump());
}

// Nothing is answered until a test does it, so the state between a request and its reply can be
// checked at leisure. Requests queue up in server.waiting, and a test takes one out and answers it
// by hand.
class MusicSearchPlaylistsTest : public ::testing::Test {
protected:
    FakeServerGateway server;
    QTemporaryDir cacheFolder;
    // Uses the folder above, so it is declared after it: it is built once the folder exists and
    // destroyed before the folder is removed.
    NetworkImageCache images{cacheFolder.path()};
    Auth auth;
    ThemeColors theme = ThemeColors::forMode(true);
    Language language = Language::English;
    // Built from the members above, which therefore have to be declared first. Tests that need
    // openers set them on this object before making a controller.
    MusicLibraryParts parts{.server = server,
                            .musicFilesBaseUrl = "https://files.test/",
                            .images = images,
                            .auth = auth,
                            .theme = theme,
                            .language = language};
    std::shared_ptr<Building> building = std::make_shared<Building>();
    QWidget window;

    void SetUp() override {
        window.resize(1000, 800);
        window.show();
    }
    // Moves the oldest request out of the queue, which must not be empty. Because it is gone
    // before it is answered, whatever waits afterwards was sent in response to the answer.
    FakeServerGateway::Request take() {
        FakeServerGateway::Request request = std::move(server.waiting.front());
        server.waiting.pop_front();
        return request;
    }
};

TEST_F(MusicSearchPlaylistsTest, TheSearchBarTakesSeventyCharactersAndAnEmptyTextSendsNothing) {
    MSearchController controller(building, parts, 1000);
    MusicSearchTab tab(controller, parts, &window);
    EXPECT_EQ(tab.field()->maxLength(), 70);
    EXPECT_EQ(tab.field()->placeholderText(), QStringLiteral("Search"));
    EXPECT_EQ(tab.field()->parentWidget()->width(), 600);
    // isVisibleTo asks whether the row would show if the tab did, so the result does not depend on
    // the tab itself being on screen.
    EXPECT_FALSE(tab.kindRow()->isVisibleTo(&tab));

    // An empty text finishes at once: no request goes out, yet the kind buttons and an empty
    // result view appear just as after an answered search.
    tab.search({});
    EXPECT_TRUE(server.waiting.empty());
    EXPECT_TRUE(tab.kindRow()->isVisibleTo(&tab));
    EXPECT_TRUE(tab.showsResults());
    EXPECT_TRUE(controller.songs().records().empty());
}

// A kind button, its request and the order it asks for (an artist id of 0 asks for all, and
// is not sent).
struct SearchKindCase {
    // Index of the kind button: 0 songs, 1 artists, 2 albums, 3 playlists.
    int position;
    Urls endpoint;
    std::string type;
};

// Songs come last in the table because they are the kind a fresh tab starts with. As the first
// case, the click would hit the current kind and send nothing.
TEST_F(MusicSearchPlaylistsTest, EachKindAsksItsOwnListWithTheTextAndHidesTheButtonsUntilAnswered) {
    const SearchKindCase cases[] = {
        {1, Urls::getArtists, "top"},
        {2, Urls::getAlbums, "top"},
        {3, Urls::getPlaylists, "top"},
        {0, Urls::getSongs, "newest"},
    };
    MSearchController controller(building, parts, 1000);
    MusicSearchTab tab(controller, parts, &window);
    tab.field()->setText(QStringLiteral("x"));
    // Goes through the field and the Return key, so the typed route into a search is covered as
    // well as the direct call used by the other tests.
    QTest::keyClick(tab.field(), Qt::Key_Return);
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(server.waiting.front().endpoint, Urls::getSongs);
    EXPECT_FALSE(tab.kindRow()->isVisibleTo(&tab));
    EXPECT_FALSE(tab.showsResults());
    take().answer(searchSongsReply(3));
    EXPECT_TRUE(tab.kindRow()->isVisibleTo(&tab));

    for (const SearchKindCase& c : cases) {
        SCOPED_TRACE(c.position);
        tab.kindButton(c.position)->click();
        ASSERT_EQ(server.waiting.size(), 1u);
        const FakeServerGateway::Request request = take();
        EXPECT_EQ(request.endpoint, c.endpoint);
        EXPECT_EQ(searchQueryValue(request.query, "name"), "x");
        EXPECT_EQ(searchQueryValue(request.query, "type"), c.type);
        // nullopt here means that the parameter is missing altogether, not that it is sent as 0.
        EXPECT_EQ(searchQueryValue(request.query, "id"), std::nullopt);
        EXPECT_EQ(searchQueryValue(request.query, "page"), "1");
        EXPECT_FALSE(tab.kindRow()->isVisibleTo(&tab));
        EXPECT_FALSE(tab.showsResults());
        // A refusal ends the wait just as a page of records does, so one short reply serves all
        // four kinds: the buttons and the result view have to return even without results.
        request.answer(QByteArray(R"({"msg":"no"})"));
        EXPECT_TRUE(tab.kindRow()->isVisibleTo(&tab));
        EXPECT_TRUE(tab.showsResults());
        EXPECT_TRUE(tab.kindButton(c.position)->styleSheet().contains("rgb(48, 94, 168)"));
        EXPECT_TRUE(tab.kindButton(c.position)->styleSheet().contains("rgb(65, 134, 255)"));
        // The current kind again: nothing.
        tab.kindButton(c.position)->click();
        EXPECT_TRUE(server.waiting.empty());
    }
}

// Leaves songs from the old text behind, moves to artists and searches again there. The songs have
// to be dropped although they are not the kind being searched, or going back to them would show
// results for the old text.
TEST_F(MusicSearchPlaylistsTest, ANewSearchEmptiesEveryKindSoAnEarlierKindShowsTheNewResults) {
    MSearchController controller(building, parts, 1000);
    MusicSearchTab tab(controller, parts, &window);
    tab.search(QStringLiteral("old"));
    take().answer(searchSongsReply(3));
    EXPECT_EQ(controller.songs().records().size(), 3u);
    tab.kindButton(1)->click();
    take().answer(QByteArray(R"({"msg":"no"})"));
    tab.search(QStringLiteral("new"));
    ASSERT_EQ(server.waiting.size(), 1u);
    // A new search asks for the current kind alone; the other kinds wait until their button is
    // clicked.
    EXPECT_EQ(server.waiting.front().endpoint, Urls::getArtists);
    take().answer(QByteArray(R"({"msg":"no"})"));
    EXPECT_TRUE(controller.songs().records().empty());
    tab.kindButton(0)->click();
    // The emptied songs are requested again on return, and with the new text.
    const FakeServerGateway::Request request = take();
    EXPECT_EQ(searchQueryValue(request.query, "name"), "new");
    request.answer(searchSongsReply(1));
    // One record and not four: the new page replaces the three old songs and is not added to them.
    EXPECT_EQ(controller.songs().records().size(), 1u);
}

// Scrolling to the end asks the next page once while it loads; a failed page keeps the results
// and is asked again; an empty page ends the results until the next search.
TEST_F(MusicSearchPlaylistsTest, TheEndAsksOnePageAtATimeAndNothingAfterAnEmptyPage) {
    MSearchController controller(building, parts, 1000);
    MusicSearchTab tab(controller, parts, &window);
    tab.resize(1000, 800);
    tab.search(QStringLiteral("a"));
    // Twenty-four songs are more than the 800 pixel high tab can show, which gives the scroll bar
    // a range to move in.
    take().answer(searchSongsReply(24));
    PagedListView* list = controller.currentList();
    QScrollBar* bar = list->verticalScrollBar();
    // The range appears only after the list has been laid out, which needs the event loop.
    // Scrolling before that would have no effect.
    ASSERT_TRUE(test::waitUntil([&] { return bar->maximum() > 0; }));
    EXPECT_TRUE(server.waiting.empty());
    // A scroll bar reports a value only when it changes, so setting the maximum while already
    // there would go unnoticed. Moving to 0 first makes each call arrive at the end anew.
    const auto toEnd = [&] {
        bar->setValue(0);
        bar->setValue(bar->maximum());
    };

    toEnd();
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(searchQueryValue(server.waiting.front().query, "page"), "2");
    // Page 2 is still unanswered, so reaching the end again must not ask for it a second time.
    toEnd();
    EXPECT_EQ(server.waiting.size(), 1u);

    // No reply at all: the 24 songs stay, nothing is retried on its own, and the page number does
    // not advance, so the next arrival at the end asks for page 2 again and not page 3.
    take().answer(std::nullopt);
    EXPECT_EQ(controller.songs().records().size(), 24u);
    EXPECT_TRUE(server.waiting.empty());
    toEnd();
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(searchQueryValue(server.waiting.front().query, "page"), "2");

    // A successful reply with no records marks the end of the results, unlike the failure above,
    // which leaves the page open to another attempt.
    take().answer(QByteArray(R"({"msg":"ok","songs":{"data":[]}})"));
    EXPECT_TRUE(controller.songs().pages().noMore);
    toEnd();
    EXPECT_TRUE(server.waiting.empty());
    EXPECT_EQ(controller.songs().records().size(), 24u);
    EXPECT_TRUE(tab.kindRow()->isVisibleTo(&tab));
}

// A kind, one record of it as the service sends it, and which opener a tap on its card calls.
struct SearchOpenCase {
    int position;
    // A complete reply holding one record, with an id that differs from case to case so that a
    // mix-up of records would show.
    const char* reply;
    const char* opened;
};

TEST_F(MusicSearchPlaylistsTest, ATappedResultOpensItsOwnRecordsDialog) {
    const SearchOpenCase cases[] = {
        {1,
         R"({"msg":"ok","content":{"data":[{"id":4,"name":"Kaveh","fa_name":"x","cover":"c",)"
         R"("special_cover":""}]}})",
         "artist 4"},
        {2,
         R"({"msg":"ok","content":{"data":[{"id":5,"name":"Night","fa_name":"x","cover":"c",)"
         R"("artist_name":"Kaveh","artist_id":4}]}})",
         "album 5"},
        {3, R"({"msg":"ok","content":{"data":[{"id":6,"name":"Mix","special_cover":""}]}})",
         "playlist 6"},
    };
    // Each opener writes its kind and the id it was given, such as "album 5", so one comparison
    // covers both which opener ran and which record it received.
    std::vector<std::string> opened;
    parts.openArtist = [&opened](QWidget*, const std::shared_ptr<Building>&, const Artist& a) {
        opened.push_back("artist " + std::to_string(a.id));
    };
    parts.openAlbum = [&opened](QWidget*, const std::shared_ptr<Building>&, const Album& a) {
        opened.push_back("album " + std::to_string(a.id));
    };
    parts.openPlaylist = [&opened](QWidget*, const std::shared_ptr<Building>&, const Playlist& a) {
        opened.push_back("playlist " + std::to_string(a.id));
    };
    MSearchController controller(building, parts, 1000);
    MusicSearchTab tab(controller, parts, &window);
    tab.resize(1000, 800);
    tab.search(QStringLiteral("a"));
    // The first search is for songs and hides the kind buttons until it is answered, so this reply
    // has to come before the first click below.
    take().answer(searchSongsReply(1));
    for (const SearchOpenCase& c : cases) {
        SCOPED_TRACE(c.opened);
        opened.clear();
        tab.kindButton(c.position)->click();
        take().answer(QByteArray(c.reply));
        QWidget* card = nullptr;
        // The reply is handled at once, but the card may be made later by the event loop, so it is
        // looked up until it exists.
        ASSERT_TRUE(test::waitUntil([&] {
            card = searchCard(controller.currentList(), 0);
            return card != nullptr;
        }));
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        // Comparing the whole list also catches a tap that calls two openers or the same one
        // twice.
        EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    }
}

// The edit dialog's form and what saving sends.
struct EditPlaylistCase {
    const char* what;
    std::optional<Playlist> playlist;
    // Segment of the public switch: 0 is public, 1 is private.
    int switchPosition;
    // The id expected in the request; nullopt means that the parameter must be left out, as it is
    // for a new playlist.
    std::optional<std::string> id;
    std::string isPublic;
};

TEST_F(MusicSearchPlaylistsTest, SavingAPlaylistSendsTheIdOnlyWhenRenamingAndThePublicFlag) {
    Playlist own;
    own.id = 7;
    own.name = "Road";
    own.isPublic = true;
    const EditPlaylistCase cases[] = {
        {"new, private", std::nullopt, 1, std::nullopt, "0"},
        {"new, made public", std::nullopt, 0, std::nullopt, "1"},
        {"rename, kept public", own, 0, "7", "1"},
        {"rename, made private", own, 1, "7", "0"},
    };
    for (const EditPlaylistCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<bool> saved;
        auto* dialog = openMusicEditPlaylistDialog(&window, parts, c.playlist,
                                                   [&saved](bool ok) { saved = ok; });
        // Becomes null when the dialog is destroyed, so the test can watch for the closing without
        // touching a deleted object.
        QPointer<MusicEditPlaylistDialog> open = dialog;
        // A rename starts from the playlist's own name and flag, here "Road" and public. A new
        // playlist starts as private.
        if (c.playlist) {
            EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Road"));
            EXPECT_EQ(dialog->publicSwitch()->position(), 0);
        } else {
            EXPECT_EQ(dialog->publicSwitch()->position(), 1);
        }
        dialog->nameField()->setText(QStringLiteral("Trip"));
        dialog->publicSwitch()->segment(c.switchPosition)->click();
        dialog->saveButton()->click();
        // While the request is on its way the button is hidden, so the user cannot send the same
        // playlist twice.
        EXPECT_TRUE(dialog->saving());
        EXPECT_FALSE(dialog->saveButton()->isVisibleTo(dialog));
        ASSERT_EQ(server.waiting.size(), 1u);
        const FakeServerGateway::Request request = take();
        EXPECT_EQ(request.endpoint, Urls::createPlaylist);
        EXPECT_EQ(searchQueryValue(request.query, "name"), "Trip");
        EXPECT_EQ(searchQueryValue(request.query, "public"), c.isPublic);
        EXPECT_EQ(searchQueryValue(request.query, "id"), c.id);
        request.answer(QByteArray(R"({"name":"Trip"})"));
        // An empty optional does not equal true, so this also proves that the callback ran, and
        // that it did so while the answer was being handled.
        EXPECT_EQ(saved, true);
        EXPECT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    }
}

// How a save ends: the callback hears true only for a reply with "name".
struct EditPlaylistReplyCase {
    // The body the service sends back; nullopt stands for no reply at all.
    std::optional<QByteArray> reply;
    bool saved;
};

TEST_F(MusicSearchPlaylistsTest, OnlyAReplyWithANameCountsAsSavedAndAnEmptyNameSendsNothing) {
    const EditPlaylistReplyCase cases[] = {
        {QByteArray(R"({"name":"Trip"})"), true},
        {QByteArray(R"({"msg":"ok"})"), false},
        {QByteArray("not json"), false},
        {std::nullopt, false},
    };
    for (const EditPlaylistReplyCase& c : cases) {
        std::optional<bool> saved;
        auto* dialog = openMusicEditPlaylistDialog(&window, parts, std::nullopt,
                                                   [&saved](bool ok) { saved = ok; });
        QPointer<MusicEditPlaylistDialog> open = dialog;
        // The name is still empty, so the click shows the error and keeps the dialog open. The
        // callback must stay silent here: this is not a failed save, and the same dialog saves
        // right afterwards.
        dialog->saveButton()->click();
        EXPECT_TRUE(server.waiting.empty());
        EXPECT_TRUE(dialog->nameError()->isVisibleTo(dialog));
        EXPECT_EQ(dialog->nameError()->text(), QStringLiteral("Enter the playlist name"));
        EXPECT_FALSE(saved.has_value());
        dialog->nameField()->setText(QStringLiteral("Trip"));
        dialog->saveButton()->click();
        ASSERT_EQ(server.waiting.size(), 1u);
        take().answer(c.reply);
        // For the failing cases the callback has to run with false; an optional left empty equals
        // neither true nor false and would fail here.
        EXPECT_EQ(saved, c.saved);
        // The dialog closes after a failed save too, so the callback is what tells the caller how
        // it ended.
        EXPECT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    }
}

TEST_F(MusicSearchPlaylistsTest, BothDialogsTakeNinetyPercentOfASmallWindowAndAtMostTheirSize) {
    // Each side is the smaller of the maximum and ninety percent of the window. For 1000 by 1000
    // that is min(450, 900) by min(250, 900), so 450 by 250; for 400 by 200 it is 360 by 180.
    EXPECT_EQ(MusicEditPlaylistDialog::dialogSize({1000, 1000}), QSizeF(450, 250));
    EXPECT_EQ(MusicEditPlaylistDialog::dialogSize({400, 200}), QSizeF(360, 180));
    EXPECT_EQ(MusicSongPlaylistsDialog::dialogSize({1000, 1000}), QSizeF(450, 500));
    EXPECT_EQ(MusicSongPlaylistsDialog::dialogSize({400, 300}), QSizeF(360, 270));
}

// Shows the song's two identities in use: the list is requested with the uuid, while adding and
// removing send the numeric id. The song gets "uuid-5" and 5 so that swapping them would be
// noticed.
TEST_F(MusicSearchPlaylistsTest, ASongsPlaylistsAskByUuidChangeByIdAndReloadOnlyAfterAnAnswer) {
    Song song("Morning", FileType::mp3_server);
    song.uuid = "uuid-5";
    song.id = 5;
    auto* dialog = openMusicSongPlaylistsDialog(&window, song, parts);
    EXPECT_EQ(dialog->header()->title()->text(), QStringLiteral("Add Morning to playlist"));
    // Takes the waiting list request, checks it and answers with two playlists. The first argument
    // is the in_playlist flag of "Road" and the second that of "Home", "1" meaning that the song
    // is in it.
    const auto answerPlaylists = [this](const char* holds, const char* lacks) {
        const FakeServerGateway::Request request = take();
        EXPECT_EQ(request.endpoint, Urls::getPlaylists);
        EXPECT_EQ(searchQueryValue(request.query, "type"), "mine");
        EXPECT_EQ(searchQueryValue(request.query, "song_id"), "uuid-5");
        EXPECT_EQ(searchQueryValue(request.query, "page"), std::nullopt);
        EXPECT_EQ(searchQueryValue(request.query, "limitation"), "24");
        request.answer(QByteArray::fromStdString(Json{
            {"msg", "ok"},
            {"content",
             {{"data",
               {{{"id", 1}, {"special_cover", ""}, {"name", "Road"}, {"in_playlist", holds}},
                {{"id", 2}, {"special_cover", ""}, {"name", "Home"}, {"in_playlist", lacks}}}}}}}
                                                     .dump()));
    };
    // Opening the dialog already sent the list request, and it does not count as loaded until that
    // is answered.
    EXPECT_FALSE(dialog->loaded());
    answerPlaylists("1", "0");
    ASSERT_TRUE(dialog->loaded());
    ASSERT_EQ(dialog->playlists().size(), 2u);
    EXPECT_EQ(dialog->tail(0)->objectName(), QStringLiteral("remove"));
    EXPECT_EQ(dialog->tail(1)->objectName(), QStringLiteral("add"));

    // No reply: the dialog stays as it was.
    dialog->tail(1)->click();
    FakeServerGateway::Request add = take();
    EXPECT_EQ(add.endpoint, Urls::addToPlaylist);
    EXPECT_EQ(searchQueryValue(add.query, "playlist_id"), "2");
    EXPECT_EQ(searchQueryValue(add.query, "song_id"), "5");
    add.answer(std::nullopt);
    // Without a reply nothing is known to have changed, so the list is not requested again and the
    // dialog remains usable.
    EXPECT_TRUE(server.waiting.empty());
    EXPECT_TRUE(dialog->loaded());

    // Refused: the list is asked again all the same.
    dialog->tail(0)->click();
    FakeServerGateway::Request remove = take();
    EXPECT_EQ(remove.endpoint, Urls::removeFromPlaylist);
    EXPECT_EQ(searchQueryValue(remove.query, "song_id"), "5");
    remove.answer(QByteArray(R"({"msg":"no"})"));
    EXPECT_FALSE(dialog->loaded());
    // The flags come back swapped, so the buttons checked below must follow the new reply; keeping
    // the old list would leave both of them wrong.
    answerPlaylists("0", "1");
    EXPECT_EQ(dialog->tail(0)->objectName(), QStringLiteral("add"));
    EXPECT_EQ(dialog->tail(1)->objectName(), QStringLiteral("remove"));
    DialogRoute::closeEnclosing(dialog);
}

// Uses a world with real items and a record of sent commands, because a tap on a song goes to the
// building's player and not to the library service.
TEST(MusicSearchPlay, ATappedSongPlaysOnTheCurrentPlayerWithEverySongLoadedAsTheList) {
    test::ItemWorld world;
    const std::shared_ptr<Building> building = world.user().buildings.at(0);
    QTemporaryDir cacheFolder;
    NetworkImageCache images(cacheFolder.path());
    const ThemeColors theme = ThemeColors::forMode(true);
    const Language language = Language::English;
    const MusicLibraryParts parts{.server = world.app.server,
                                  .musicFilesBaseUrl = "https://files.test/",
                                  .images = images,
                                  .auth = world.app.auth(),
                                  .theme = theme,
                                  .language = language};
    QWidget window;
    window.resize(1000, 800);
    window.show();
    MSearchController controller(building, parts, 1000);
    MusicSearchTab tab(controller, parts, &window);
    tab.resize(1000, 800);
    tab.search(QStringLiteral("a"));
    // Same steps as the fixture's take(), on the gateway of this world: the request leaves the
    // queue before it is answered.
    FakeServerGateway::Request request = std::move(world.app.server.waiting.front());
    world.app.server.waiting.pop_front();
    request.answer(searchSongsReply(3));
    QWidget* second = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        second = searchCard(controller.currentList(), 1);
        return second != nullptr;
    }));
    // The wrapper knows its record and its page's records, and shows the card alone, whole.
    const auto* box =
        dynamic_cast<const MusicModelCheckBox<Song>*>(controller.currentList()->cellWidget(1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->mode(), MusicCheckBoxMode::none);
    EXPECT_EQ(box->model().uuid, "uuid-2");
    EXPECT_EQ(box->list().size(), 3u);
    // Direct children only, since the card has widgets of its own. The wrapper must hold nothing
    // beside the card, which sits at its top left corner.
    EXPECT_EQ(box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), QList<QWidget*>{second});
    EXPECT_EQ(second->geometry().topLeft(), QPoint(0, 0));

    // With no current player the tap has nowhere to send the song, so no play command may go out.
    building->musicPlayer = nullptr;
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    EXPECT_EQ(world.app.sent.count(CommandTypes::COMM_AUDIO_PLAY), 0u);

    // The player is set after the tab and its cards were made, so the tap has to look it up at
    // that moment and not keep the one known at creation.
    building->musicPlayer = world.item<MusicPlayer>(ItemTypes::musicPlayer);
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    const auto plays = world.app.sent.of(CommandTypes::COMM_AUDIO_PLAY);
    ASSERT_EQ(plays.size(), 1u);
    // The command carries the numeric index and not the uuid: the second card gives 2, and the
    // list holds 1, 2 and 3, all the loaded songs in their order, not just those from the tapped
    // one on.
    EXPECT_EQ(plays[0].json["onlineSongId"], 2);
    EXPECT_EQ(plays[0].json["listArray"], Json::array({1, 2, 3}));
}

} // namespace
} // namespace halvoro
