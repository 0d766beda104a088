#include "core/model/music/Song.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/music/library/LibraryList.h"

#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace halvoro {
namespace {

std::vector<Song> libraryListSongs(int count) {
    std::vector<Song> songs;
    for (int index = 0; index < count; ++index) {
        Song song(std::to_string(index), FileType::mp3_server);
        song.id = index;
        songs.push_back(song);
    }
    return songs;
}

// Every fetch is held until the test answers it as the client would: a page of records (the
// model filled), an empty or refused page (the model ended), or a failure (the model untouched).
class LibraryListTest : public ::testing::Test {
protected:
    using List = LibraryList<Song>;
    struct Asked {
        std::shared_ptr<List::Model> pages;
        MusicManager::Done<Song> done;
    };

    AppLocalizations texts{Language::English};
    // Declared before the list, whose fetch callback writes into it, so it exists first and is
    // destroyed later.
    std::vector<Asked> asked;
    QWidget screen;
    List list{texts, QSize(0, 50),
              [](const Song& song, int) { return new QLabel(QString::fromStdString(song.name)); },
              [this](const std::shared_ptr<List::Model>& pages, MusicManager::Done<Song> done) {
                  asked.push_back({pages, std::move(done)});
              },
              &screen};

    void SetUp() override {
        screen.resize(300, 500);
        list.view()->resize(300, 500);
        screen.show();
    }
    void answer(std::size_t request, const std::vector<Song>& songs) {
        Asked& held = asked.at(request);
        held.pages->addMoreModels(songs, List::recordOnly);
        held.done(songs);
    }
    // Hands over an empty vector just as an empty page does. The untouched model is what tells the
    // two apart.
    void fail(std::size_t request) { asked.at(request).done({}); }
};

TEST_F(LibraryListTest, StandInsHoldThePlaceUntilTheFirstCardsAndStayAfterAnEmptyList) {
    int made = 0;
    list.view()->setPlaceholders(24, [&made] {
        ++made;
        return new QLabel(QStringLiteral("..."));
    });
    list.reset();
    EXPECT_EQ(made, 24);
    const auto shownStandIns = [this] {
        int shown = 0;
        for (QLabel* label : list.view()->viewport()->findChildren<QLabel*>())
            if (label->text() == QLatin1String("...") && label->isVisible()) ++shown;
        return shown;
    };
    EXPECT_EQ(shownStandIns(), 24);
    answer(0, {});
    EXPECT_TRUE(list.view()->ended());
    EXPECT_EQ(shownStandIns(), 24);

    list.reset();
    answer(1, libraryListSongs(3));
    EXPECT_EQ(shownStandIns(), 0);
    EXPECT_EQ(list.records().size(), 3u);
}

TEST_F(LibraryListTest, AFailedPageKeepsTheRecordsAndIsAskedAgainWhileARefusedOneEndsTheList) {
    list.reset();
    answer(0, libraryListSongs(24));
    QScrollBar* bar = list.view()->verticalScrollBar();
    // 24 cards 50 high need 1200 in a view 500 high, so page 2 is asked when the bar reaches its
    // end.
    bar->setValue(bar->maximum());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].pages->page, 2);
    fail(1);
    EXPECT_EQ(list.records().size(), 24u);
    EXPECT_FALSE(list.view()->ended());
    EXPECT_EQ(list.view()->page(), 2);
    // The bar has to leave its end first: a scroll bar signals a change of value, and setting the
    // same maximum again would be none.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    ASSERT_EQ(asked.size(), 3u);
    // Refused: the client ends the model's pages and hands over no record.
    asked[2].pages->noMore = true;
    asked[2].done({});
    EXPECT_TRUE(list.view()->ended());
    EXPECT_EQ(list.view()->count(), 24);
}

TEST_F(LibraryListTest, AnAnswerToAListResetSinceIsDropped) {
    list.reset();
    list.reset();
    ASSERT_EQ(asked.size(), 2u);
    // Request 0 belongs to the first reset. Its five songs must not show, and the list still waits
    // for request 1.
    answer(0, libraryListSongs(5));
    EXPECT_EQ(list.view()->count(), 0);
    EXPECT_TRUE(list.view()->loading());
    answer(1, libraryListSongs(2));
    EXPECT_EQ(list.view()->count(), 2);
    ASSERT_NE(list.find(1), nullptr);
    EXPECT_EQ(list.find(1)->name, "1");
    EXPECT_EQ(list.find(7), nullptr);
}

TEST_F(LibraryListTest, TheHeaderScrollsAboveTheCards) {
    auto* banner = new QLabel(QStringLiteral("banner"));
    banner->setFixedHeight(120);
    list.view()->setHeader(banner);
    list.reset();
    answer(0, libraryListSongs(24));
    QWidget* first = list.view()->cellWidget(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(banner->geometry().top(), 0);
    EXPECT_EQ(first->geometry().top(), 120);
    // Scrolling by 100 moves both alike: the banner from 0 to -100, the first card from 120 to 20.
    list.view()->verticalScrollBar()->setValue(100);
    EXPECT_EQ(banner->geometry().top(), -100);
    EXPECT_EQ(first->geometry().top(), 20);
}

} // namespace
} // namespace halvoro
