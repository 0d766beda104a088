/*
 * Drives a list that loads its rows page by page, with the test playing the source of the pages.
 * The view calls back with a page number when it wants one, the fixture only notes that number,
 * and the test answers with pageArrived() and a row count, or with pageFailed(). Cells are made
 * from their index alone, so no page contents are needed. reload() has to come before any answer,
 * since it asks for page 1.
 */
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/EventLoopWait.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/PagedListView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <vector>

namespace halvoro {
namespace {

QLabel* pagedCell(int index) {
    auto* cell = new QLabel(QStringLiteral("Row %1").arg(index + 1));
    cell->setAlignment(Qt::AlignCenter);
    cell->setAutoFillBackground(true);
    cell->setStyleSheet(QStringLiteral("background: #3a4a5a; color: white; margin: 4px;"));
    return cell;
}

// A list of rows 50 high in a view that shows 10 of them; every page asked is noted and answered
// by the test.
class PagedListViewTest : public ::testing::Test {
protected:
    AppLocalizations texts{Language::English};
    std::vector<int> asked;
    // Declared after `texts` and `asked` because members are built in order and destroyed in
    // reverse: the callback writes to `asked`, which must outlive the view.
    PagedListView view{texts, QSize(0, 50), pagedCell, [this](int page) { asked.push_back(page); }};

    void SetUp() override {
        // 500 high over rows of 50 gives the 10 rows in sight that the counts below build on.
        view.resize(300, 500);
        view.show();
        view.reload();
    }
    void scrollTo(int value) { view.verticalScrollBar()->setValue(value); }
    void scrollToEnd() { scrollTo(view.verticalScrollBar()->maximum()); }
    // Away from the end and back, as a user's scrolling goes.
    void scrollAgainToEnd() {
        scrollTo(0);
        scrollToEnd();
    }
    QPushButton* retry() const { return view.findChild<QPushButton*>(); }
};

TEST_F(PagedListViewTest, TheEndAsksTheNextPageOnceWhileItLoads) {
    EXPECT_EQ(asked, std::vector<int>{1});
    view.pageArrived(1, 24);
    // 24 rows are 1200 high, so the scroll range ends at 700; at 100 the view is still far from
    // the end and asks nothing.
    scrollTo(100);
    EXPECT_EQ(asked, std::vector<int>{1});
    scrollToEnd();
    scrollAgainToEnd();
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_TRUE(view.loading());
    view.pageArrived(2, 24);
    EXPECT_EQ(view.count(), 48);
    EXPECT_FALSE(view.loading());
    // The new rows have moved the end further down, so it has to be reached again before page 3 is
    // asked.
    scrollToEnd();
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
}

TEST_F(PagedListViewTest, AnEmptyPageEndsTheList) {
    view.pageArrived(1, 24);
    scrollToEnd();
    view.pageArrived(2, 0);
    EXPECT_TRUE(view.ended());
    scrollAgainToEnd();
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(view.count(), 24);
}

TEST_F(PagedListViewTest, AShortPageDoesNotEndTheListAndAsksOnWhileTheViewIsNotFull) {
    // Three rows fill 150 of the 500, so page 2 is asked without any scrolling. With 27 rows the
    // view is full, and page 3 has to wait for the end to be reached.
    view.pageArrived(1, 3);
    EXPECT_FALSE(view.ended());
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    view.pageArrived(2, 24);
    EXPECT_EQ(view.count(), 27);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

TEST_F(PagedListViewTest, AFailureKeepsTheRowsAndTheSamePageIsAskedAgain) {
    const std::function<void()> askAgain[] = {
        [this] { retry()->click(); },
        [this] { scrollAgainToEnd(); },
    };
    for (const auto& again : askAgain) {
        // Both ways of asking again run on the same view, so each round starts from a cleared
        // record and a fresh reload.
        asked.clear();
        view.reload();
        view.pageArrived(1, 24);
        scrollToEnd();
        view.pageFailed(2);
        EXPECT_EQ(view.count(), 24);
        ASSERT_NE(view.cellWidget(23), nullptr);
        EXPECT_TRUE(view.cellWidget(23)->isVisible());
        ASSERT_NE(retry(), nullptr);
        EXPECT_TRUE(retry()->isVisible());
        EXPECT_EQ(retry()->text(), "Retry");
        // Nothing asks again by itself.
        test::runPending();
        EXPECT_EQ(asked, (std::vector<int>{1, 2}));
        again();
        EXPECT_EQ(asked, (std::vector<int>{1, 2, 2}));
        EXPECT_FALSE(retry()->isVisible());
        view.pageArrived(2, 24);
        EXPECT_EQ(view.count(), 48);
        EXPECT_NE(view.cellWidget(24), nullptr);
    }
}

TEST_F(PagedListViewTest, OnlyTheRowsNearSightExistAsWidgets) {
    // Each scroll to the end asks for the page that the next pass answers; page 1 was asked in
    // SetUp(). 20 pages of 24 make 480 rows.
    for (int page = 1; page <= 20; ++page) {
        view.pageArrived(page, 24);
        scrollToEnd();
    }
    EXPECT_EQ(view.count(), 480);
    EXPECT_EQ(view.cellWidget(0), nullptr);
    ASSERT_NE(view.cellWidget(479), nullptr);
    // The 10 in sight and a screen's worth on each side.
    EXPECT_LE(view.cellWidgetCount(), 32);
    scrollTo(0);
    ASSERT_NE(view.cellWidget(0), nullptr);
    // The widget for row 0 was dropped on the way down, so this one was made anew and must still
    // carry its own row's text.
    EXPECT_EQ(qobject_cast<QLabel*>(view.cellWidget(0))->text(), "Row 1");
    EXPECT_EQ(view.cellWidget(479), nullptr);
}

TEST_F(PagedListViewTest, CellsInSightComeAtOnceThoseAroundThemAFewATurn) {
    view.pageArrived(1, 100);
    // The 10 rows in sight at once; the screen's worth below them not in the same turn.
    for (int index = 0; index < 10; ++index) {
        EXPECT_NE(view.cellWidget(index), nullptr) << index;
    }
    EXPECT_LT(view.cellWidgetCount(), 15);
    ASSERT_TRUE(test::waitUntil([this] { return view.cellWidget(21) != nullptr; }));
    // At the top there are no rows above to prepare, so the widgets end at index 21, which makes
    // 22 of the 100.
    EXPECT_EQ(view.cellWidgetCount(), 22);
}

TEST(Screenshots, PagedListFailed) {
    test::ScreenshotGallery::shoot(
        "paged-list-failed", {360, 400},
        [](const AppLocalizations& texts) {
            // A width of 360 holds three cells of 110, so five cells take two rows and 200 of the
            // 400 in height.
            auto* view = new PagedListView(texts, QSize(110, 100), pagedCell, [](int) {});
            view->resize(360, 400);
            view->reload();
            // 5 cells in rows of 3 leave the view unfilled: page 2 is asked at once, and fails.
            view->pageArrived(1, 5);
            view->pageFailed(2);
            return view;
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* view = static_cast<PagedListView*>(shown);
            test::expectShows(shown, uiText(texts.retry()));
            test::expectShows(shown, QStringLiteral("Row 5"));
            // Cells run in reading order: the first at the side where a line starts.
            test::expectBefore(view->cellWidget(0), view->cellWidget(1), texts);
            // Index 3 is the first cell of the second row, one cell height below index 0.
            EXPECT_EQ(view->cellWidget(3)->y(), view->cellWidget(0)->y() + 100);
        });
}

} // namespace
} // namespace halvoro
