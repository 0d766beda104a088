#pragma once

#include <QAbstractScrollArea>
#include <QSize>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QPushButton;

namespace halvoro {

class AppLocalizations;

// A server list that grows by one page each time it is scrolled to its very end (nothing left
// after the part in sight): cells of one size in wrapping rows, a busy row while a page loads and
// an error row with "Retry" when one failed. Only the cells in sight, and a screen's worth around
// them, exist as widgets: a list of thousands stays as light and as quick as one of a page. The
// cells in sight are built at once, those around them a few at a turn of the event loop.
//
// The view knows no record: `build` makes the widget of a cell from its index (its owner keeps
// the records), `request` asks for a page (from 1), and the owner answers with pageArrived() or
// pageFailed(). A next page is asked only while none is loading and no page came back empty.
class PagedListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    using CellBuilder = std::function<QWidget*(int index)>;
    using PageRequest = std::function<void(int page)>;

    // A `cell` without width takes the whole width: one cell a row.
    PagedListView(const AppLocalizations& texts, QSize cell, CellBuilder build, PageRequest request,
                  QWidget* parent = nullptr);

    // A widget over the cells that scrolls with them (a banner, a carousel, a heading). The view
    // takes it; its height follows its layout's.
    void setHeader(QWidget* header);
    // While the list has no cell, `count` stand-ins made by `make` hold the cells' place.
    void setPlaceholders(int count, std::function<QWidget*()> make);
    // Blank room after the last row.
    void setTrailingSpace(int height);

    // Forgets every cell and asks page 1 (again); the owner drops the answers to what it was asked
    // before.
    void reload();
    // The answer to page `page`: `count` more cells after those shown; none ends the list. An
    // answer to a page that is not loading changes nothing.
    void pageArrived(int page, int count);
    // Page `page` could not be had: the cells stay, and the same page is asked on the next scroll
    // to the end or on "Retry".
    void pageFailed(int page);

    int count() const { return count_; }
    // The page to be asked next.
    int page() const { return page_; }
    bool loading() const { return loading_; }
    bool ended() const { return ended_; }
    // The widget of cell `index` while it exists (in sight or near it), or null.
    QWidget* cellWidget(int index) const;
    int cellWidgetCount() const { return int(cells_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int columns() const;
    int rowsHeight() const;
    int headerHeight() const;
    // The cells' count as laid out: the stand-ins' while there is no cell.
    int laidOutCount() const;
    void relayout();
    void placeCells();
    // Asks the next page when the end is in sight; `scrolled` when a user's scroll got there,
    // which is also what asks again after a failure.
    void askAtEnd(bool scrolled);
    void ask();

    QSize cell_;
    CellBuilder build_;
    PageRequest request_;
    std::map<int, QWidget*> cells_;
    QWidget* header_ = nullptr;
    std::vector<QWidget*> placeholders_;
    int trailingSpace_ = 0;
    QWidget* busyRow_;
    QWidget* errorRow_;
    int count_ = 0;
    int page_ = 1;
    // Nothing is asked before the first reload().
    bool started_ = false;
    bool loading_ = false;
    bool ended_ = false;
    bool failed_ = false;
    // Cells near sight wait for the next turn of the event loop.
    bool placing_ = false;
};

} // namespace halvoro
