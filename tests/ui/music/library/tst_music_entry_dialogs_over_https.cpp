// The artist dialog against the local API server: the artist's albums and first page of songs
// arrive, and scrolling to the end asks the second page once.
#include "core/services/session/AuthFlows.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/library/dialogs/MusicLibraryDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Signs in to a local fake server, opens the artist dialog and follows its requests through the
// server's own log. The order matters: the store is set up first, then the phone check, then the
// login with the code the server issued, and only then the dialog. Replies arrive through the
// event loop, so a wait on a flag or on dialog state stands between one stage and the next.
constexpr const char* kEntryHttpsMobile = "09120000001";
constexpr const char* kEntryHttpsSongsPath = "/api/musicManager/songs/getSongs";

TEST(MusicEntryDialogsOverHttps, AnArtistsAlbumsAndSongsArriveAndTheEndAsksPageTwoOnce) {
    test::FakeApi::Options options;
    // Artist 1 needs more than 24 songs out of these, or there would be no second page to ask for.
    options.musicSongs = 3000;
    test::FakeApi api(options);
    test::StoreTestFolder folder;
    test::TestApp app(test::againstFakeApi(api, folder.keyFolder()));
    app.app.store().init(folder.storeFolder());
    bool sent = false;
    app.app.authFlows().checkPhone(kEntryHttpsMobile,
                                   [&](std::optional<Json> reply) { sent = bool(reply); });
    ASSERT_TRUE(test::waitUntil([&] { return sent; }));
    // Empty until the login answers, which keeps a reply that never came apart from a refused
    // sign-in.
    std::optional<bool> signedIn;
    app.app.authFlows().login(
        api.lastCode(kEntryHttpsMobile).toStdString(), "",
        [&](AuthFlows::SignIn outcome) { signedIn = outcome == AuthFlows::SignIn::signedIn; });
    ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
    ASSERT_TRUE(*signedIn);

    QTemporaryDir cacheFolder;
    NetworkImageCache images(cacheFolder.path());
    const ThemeColors theme = ThemeColors::forMode(true);
    const Language language = Language::English;
    const MusicLibraryParts parts{app.app.server(), "", images, app.auth(), theme, language};
    Artist artist;
    artist.id = 1;
    artist.name = "Artist";
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto* dialog = openMusicArtistDialog(&window, nullptr, artist, parts);
    ASSERT_TRUE(test::waitUntil([&] {
        return dialog->albumsHeading() != nullptr && dialog->songs().records().size() == 24;
    }));
    EXPECT_FALSE(dialog->findChildren<MusicThirdCardWidget*>().isEmpty());
    for (const Song& song : dialog->songs().records())
        EXPECT_EQ(song.artistId, 1);
    // Counts afresh from the server's log at each call, so the same lambda serves before and after
    // the scroll.
    const auto songRequests = [&] {
        std::size_t count = 0;
        for (const Json& request : api.requests())
            if (request.value("path", "") == kEntryHttpsSongsPath) ++count;
        return count;
    };
    EXPECT_EQ(songRequests(), 1u);

    QScrollBar* scroll = dialog->songs().view()->verticalScrollBar();
    // Shown at its size once loaded.
    QWidget* viewport = dialog->songs().view()->viewport();
    // While the range is still 0 to 0, setValue would be clamped to 0 and nothing would scroll.
    ASSERT_TRUE(test::waitUntil([&] {
        return dialog->loaded() && viewport->isVisible() && viewport->height() > 300 &&
               scroll->maximum() > 0;
    }));
    scroll->setValue(scroll->maximum());
    // A scroll bar signals only a changed value, so stepping back by one makes the next line reach
    // the end a second time. That second arrival must not send another request for the same page.
    scroll->setValue(scroll->maximum() - 1);
    scroll->setValue(scroll->maximum());
    ASSERT_TRUE(test::waitUntil([&] { return dialog->songs().records().size() > 24; }));
    EXPECT_EQ(songRequests(), 2u);
}

} // namespace
} // namespace halvoro
