// The online library's home against the local API server over HTTPS: a listener signed in opens
// the home, and the featured songs, new songs, exclusive playlists and top artists arrive as
// cards; the home opened again shows them without asking again.
#include "../../toolkit/DialogWindow.h"
#include "app/Application.h"
#include "core/model/session/Auth.h"
#include "core/support/l10n/Language.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/library/home/ServerHomeTab.h"
#include "ui/music/page/MusicPlayerPageController.h"
#include "ui/toolkit/controls/Carousel.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(ServerHomeEndToEnd, TheHomeFillsFromTheLibraryAndOpensAgainFromMemory) {
    test::FakeApi api;
    test::StoreTestFolder folder;
    test::TestApp app(test::againstFakeApi(api, folder.keyFolder()));
    app.app.store().init(folder.storeFolder());
    ASSERT_TRUE(test::signInThroughFakeApi(app, api, "09120000003"));
    Application& wired = app.app;
    // The controller and the library parts get the same base address, so both build song and cover
    // paths from one place.
    const std::string files = wired.settings().musicFilesBaseUrl.toStdString();
    // No building is given here; the four lists load for the signed-in user without one.
    MusicPlayerPageController page({wired.boardRequests(), wired.boardSessions(),
                                    wired.itemRenames(), wired.snackbar(), wired.language(),
                                    wired.server(), files},
                                   nullptr, nullptr);
    QTemporaryDir coversDir;
    // The cache writes into a temporary folder declared before it, so the folder is removed only
    // after the cache is gone.
    NetworkImageCache covers(coversDir.path());
    const MusicLibraryParts library{.server = wired.server(),
                                    .musicFilesBaseUrl = files,
                                    .images = covers,
                                    .auth = wired.auth(),
                                    .theme = test::darkColors(),
                                    .language = wired.language()};
    QWidget screen;
    screen.resize(1300, 900);
    auto* home = new ServerHomeTab(page, library, &screen);
    home->resize(1300, 900);
    screen.show();
    using Section = ServerHomeTab::Section;
    const auto pressable = [&home](Section section) {
        const auto cards = home->cards(section);
        return !cards.isEmpty() && cards.front()->pressable();
    };
    // The featured songs are shown in the carousel and are not one of these sections, so their
    // arrival is read from the controller.
    ASSERT_TRUE(test::waitUntil([&] {
        return pressable(Section::newSongs) && pressable(Section::playlists) &&
               pressable(Section::artists) && !page.featuredSongs().models.empty();
    }));
    EXPECT_EQ(home->carousel()->slideCount(), int(page.featuredSongs().models.size()));
    EXPECT_LE(page.playlists().models.size(), 6u);
    EXPECT_LE(page.artists().models.size(), 12u);
    // Seven is the most new songs a width of 1300 shows; a shorter list is shown whole.
    EXPECT_EQ(home->cards(Section::newSongs).size(),
              std::min<qsizetype>(7, qsizetype(page.newSongs().models.size())));
    EXPECT_EQ(home->cards(Section::artists).size(), qsizetype(page.artists().models.size()));

    // Opened again, the home shows the lists it has without a request.
    api.clearRequests();
    delete home;
    home = new ServerHomeTab(page, library, &screen);
    home->resize(1300, 900);
    home->show();
    // Checked before any events run, so no reply could have arrived yet and the cards must come
    // from the controller.
    EXPECT_TRUE(pressable(Section::newSongs));
    test::runPending();
    // The pending events have run by now, so a request sent late would be here as well. Each one
    // is searched as text for the three list names, which leaves other requests free to happen.
    for (const Json& request : api.requests()) {
        const std::string seen = request.dump();
        for (const char* list : {"getSongs", "getPlaylists", "getArtists"})
            EXPECT_EQ(seen.find(list), std::string::npos) << seen;
    }
}

} // namespace
} // namespace halvoro
