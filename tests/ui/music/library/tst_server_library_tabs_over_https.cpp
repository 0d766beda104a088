// The Songs tab against the local API server over HTTPS: the featured songs and the first page
// come, the grid grows by a page at the very end, once however often the end is reached while it
// loads, a failed page says so and is asked again on "Retry" under the cards already shown, and
// a sort change asks page 1 of it.
#include "LibraryOverFakeApi.h"
#include "testkit/EventLoopWait.h"
#include "ui/music/library/tabs/ServerLibraryTabs.h"
#include "ui/toolkit/controls/Carousel.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

// The songs requests the server received, each as its query.
std::vector<Json> songsTabSongRequests(test::FakeApi& api) {
    std::vector<Json> asked;
    for (const Json& request : api.requests())
        if (request.value("path", "") == "/api/musicManager/songs/getSongs")
            asked.push_back(request.value("query", Json::object()));
    return asked;
}

TEST(ServerMusicsTabOverHttps, PagesThroughTheLibraryAndStartsAgainOnASortChange) {
    test::LibraryOverFakeApi library;
    ASSERT_TRUE(library.signedIn);
    ServerMusicsTab tab(nullptr, library.building, library.parts());
    tab.resize(800, 700);
    tab.show();
    ASSERT_TRUE(test::waitUntil([&] { return tab.view()->count() == 24; }));
    ASSERT_TRUE(test::waitUntil([&] { return !tab.specials().empty(); }));
    EXPECT_EQ(tab.carousel()->slideCount(), int(tab.specials().size()));

    // Page 2 fails (an answer that does not read): the list says so under the 24 cards it keeps,
    // and offers "Retry".
    const char* const songsPath = "/api/musicManager/songs/getSongs";
    library.api.setFault({{"path", songsPath}, {"malformed", true}});
    QScrollBar* bar = tab.view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    auto* failure = tab.view()->findChild<QLabel*>(QStringLiteral("pagedListError"));
    ASSERT_TRUE(failure);
    ASSERT_TRUE(test::waitUntil([&] { return failure->isVisible(); }));
    EXPECT_EQ(failure->text(), "The list could not be loaded");
    EXPECT_EQ(tab.view()->count(), 24);
    EXPECT_EQ(tab.list().records().size(), 24u);
    auto* retry = failure->parentWidget()->findChild<QPushButton*>();
    ASSERT_TRUE(retry && retry->isVisible());

    // "Retry" asks page 2 again, answered late: reaching the end while it loads asks nothing
    // more. The library's 40 new songs: page 2 holds the last 16.
    library.api.setFault({{"path", songsPath}, {"delayMs", 300}});
    retry->click();
    EXPECT_TRUE(tab.view()->loading());
    EXPECT_FALSE(failure->isVisible());
    for (int again = 0; again < 3; ++again) {
        bar->setValue(0);
        bar->setValue(bar->maximum());
    }
    ASSERT_TRUE(test::waitUntil([&] { return tab.view()->count() == 40; }));
    const std::vector<Json> paged = songsTabSongRequests(library.api);
    EXPECT_EQ(std::count_if(paged.begin(), paged.end(),
                            [](const Json& query) { return query.value("page", "") == "2"; }),
              2)
        << "the failed page and its one retry";
    // Newest first: page 2 goes on where page 1 ended.
    EXPECT_EQ(tab.list().records().at(24).id, tab.list().records().at(23).id - 1);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(test::waitUntil([&] { return tab.view()->ended(); }));
    EXPECT_EQ(tab.view()->count(), 40);

    tab.setSort(MusicSortType::popular);
    ASSERT_TRUE(test::waitUntil([&] { return tab.view()->count() == 24; }));
    const std::vector<Json> asked = songsTabSongRequests(library.api);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().value("type", ""), "popular");
    EXPECT_EQ(asked.back().value("page", ""), "1");
}

} // namespace
} // namespace halvoro
