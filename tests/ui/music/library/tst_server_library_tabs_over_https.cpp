// The Songs tab against the local API server over HTTPS: the featured songs and the first page
// come, the grid grows by a page at the very end, and a sort change asks page 1 of it.
#include "LibraryOverFakeApi.h"
#include "testkit/EventLoopWait.h"
#include "ui/music/library/tabs/ServerLibraryTabs.h"
#include "ui/toolkit/controls/Carousel.h"

#include <QScrollBar>

#include <gtest/gtest.h>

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

    // The library's 40 new songs: page 2 holds the last 16, and page 3 comes back empty.
    QScrollBar* bar = tab.view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(test::waitUntil([&] { return tab.view()->count() == 40; }));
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
