/*
 * Shows a paged list through a moving window of cell widgets. Scrolling and resizing lead to
 * placeCells(), which deletes cells far from sight, builds missing ones and positions everything
 * against the scroll bar's value. They also lead to askAtEnd(), which calls ask() for the next
 * page once the bar stands at its maximum. The owner's answer changes count_, page_ and the
 * loading flags first and lays out after, because a layout can itself scroll and so come back to
 * askAtEnd().
 */
#include "ui/toolkit/controls/PagedListView.h"

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kPagedFooterHeight = 56;
// The cells built out of sight in one turn of the event loop: a page's worth at once would hold
// a frame up.
constexpr int kPagedCellsPerTurn = 3;

QWidget* pagedBusyRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(new CircularProgress(28, row->palette().color(QPalette::WindowText)), 0,
                      Qt::AlignCenter);
    return row;
}

} // namespace

PagedListView::PagedListView(const AppLocalizations& texts, QSize cell, CellBuilder build,
                             PageRequest request, QWidget* parent)
    : QAbstractScrollArea(parent), cell_(cell), build_(std::move(build)),
      request_(std::move(request)), busyRow_(pagedBusyRow(viewport())),
      errorRow_(new QWidget(viewport())) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* errorLayout = new QHBoxLayout(errorRow_);
    auto* message = new QLabel(textIn(texts.language(), "دریافت فهرست انجام نشد",
                                      "The list could not be loaded", "تعذّر تحميل القائمة"));
    message->setObjectName(QStringLiteral("pagedListError"));
    auto* retry = new QPushButton(uiText(texts.retry()));
    // Retry asks the failed page directly, wherever the list is scrolled to.
    connect(retry, &QPushButton::clicked, this, [this] {
        if (failed_) ask();
    });
    errorLayout->addStretch();
    errorLayout->addWidget(message);
    errorLayout->addWidget(retry);
    errorLayout->addStretch();
    busyRow_->hide();
    errorRow_->hide();
}

void PagedListView::setHeader(QWidget* header) {
    // The old header is deleted before the new one is taken, so the argument must be another
    // widget, and not null.
    delete header_;
    header_ = header;
    header_->setParent(viewport());
    header_->installEventFilter(this);
    header_->show();
    relayout();
}

void PagedListView::setPlaceholders(int count, std::function<QWidget*()> make) {
    for (QWidget* placeholder : placeholders_)
        delete placeholder;
    placeholders_.clear();
    for (int index = 0; index < count; ++index) {
        QWidget* placeholder = make();
        placeholder->setParent(viewport());
        // Shown or hidden by placeCells(), which relayout() reaches. They are kept when cells
        // arrive, so a reload brings them back.
        placeholders_.push_back(placeholder);
    }
    relayout();
}

void PagedListView::setTrailingSpace(int height) {
    trailingSpace_ = height;
    relayout();
}

bool PagedListView::eventFilter(QObject* watched, QEvent* event) {
    // The header's own layout changed, which may alter its height and so move every row below it.
    if (watched == header_ && event->type() == QEvent::LayoutRequest) relayout();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void PagedListView::reload() {
    for (const auto& [index, widget] : cells_)
        delete widget;
    cells_.clear();
    count_ = 0;
    page_ = 1;
    ended_ = false;
    started_ = true;
    // Going to the top is no scroll to the end: page 1 is asked once, below.
    loading_ = true;
    verticalScrollBar()->setValue(0);
    ask();
}

void PagedListView::pageArrived(int page, int count) {
    // Drops a second answer to the same page, since the first one cleared loading_ or moved page_
    // on.
    if (!loading_ || page != page_) return;
    loading_ = false;
    if (count <= 0) {
        // Set before relayout(): losing the footer shortens the range and may scroll the list, and
        // that scroll must not ask for another page.
        ended_ = true;
    } else {
        count_ += count;
        ++page_;
    }
    relayout();
    // A page may be too short to fill the view. Five rows of 100 in a view 600 high leave the
    // maximum at 0, where no scroll could ask, so the next page is asked here.
    askAtEnd(false);
}

void PagedListView::pageFailed(int page) {
    if (!loading_ || page != page_) return;
    loading_ = false;
    // page_ is left alone, so the next ask() repeats this page. The footer keeps its height, now
    // for the error row.
    failed_ = true;
    relayout();
}

QWidget* PagedListView::cellWidget(int index) const {
    const auto found = cells_.find(index);
    return found == cells_.end() ? nullptr : found->second;
}

void PagedListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    askAtEnd(false);
}

void PagedListView::scrollContentsBy(int, int) {
    // The viewport is not shifted; each widget is given its new place instead.
    placeCells();
    askAtEnd(true);
}

void PagedListView::wheelEvent(QWheelEvent* event) {
    QAbstractScrollArea::wheelEvent(event);
    // A turn of the wheel at the end moves nothing, yet asks again after a failure.
    askAtEnd(true);
}

int PagedListView::columns() const {
    if (cell_.width() <= 0) return 1;
    // A view 950 wide takes 4 cells of 200; one narrower than a cell still gets a column, so the
    // divisions by it hold.
    return std::max(1, viewport()->width() / cell_.width());
}

int PagedListView::laidOutCount() const {
    return count_ > 0 ? count_ : int(placeholders_.size());
}

int PagedListView::rowsHeight() const {
    const int cols = columns();
    // Rounded up to whole rows: 10 cells in 4 columns make (10 + 3) / 4 = 3 rows.
    return headerHeight() + (laidOutCount() + cols - 1) / cols * cell_.height();
}

int PagedListView::headerHeight() const {
    if (!header_) return 0;
    const int width = viewport()->width();
    return header_->hasHeightForWidth() ? header_->heightForWidth(width)
                                        : header_->sizeHint().height();
}

void PagedListView::relayout() {
    const bool footer = loading_ || failed_;
    const int content = rowsHeight() + (footer ? kPagedFooterHeight : 0) + trailingSpace_;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(1, cell_.height() / 4));
    // May scroll, which places the cells; placed once more below for a range that stayed.
    bar->setRange(0, std::max(0, content - viewport()->height()));
    placeCells();
}

void PagedListView::placeCells() {
    const int top = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int cols = columns();
    const int rowHeight = std::max(1, cell_.height());
    const int headerBottom = headerHeight();
    if (header_) header_->setGeometry(0, -top, width, headerBottom);
    // The cells' own scroll position, under the header.
    const int cellsTop = top - headerBottom;
    // What is in sight and a screen's worth on each side, so that a short scroll builds nothing.
    const int around = height / rowHeight + 1;
    // With rows of 100, a view 600 high and cellsTop 1000, around is 7 and rows 3 to 23 are kept;
    // in 4 columns these are cells 12 to 95, if there are that many.
    const int firstRow = std::max(0, cellsTop / rowHeight - around);
    const int lastRow = std::max(0, (cellsTop + height) / rowHeight + around);
    const int first = firstRow * cols;
    const int end = std::min(count_, (lastRow + 1) * cols);
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->first >= first && it->first < end) {
            ++it;
            continue;
        }
        // A cell leaving the window loses its widget and any state held in it; build_ makes it
        // again from its index.
        delete it->second;
        it = cells_.erase(it);
    }
    // Leftover width is shared out: 950 in 4 columns gives slots of 237, and a cell of 200 in the
    // second starts at 237 + 18 = 255. Mirrored, it starts at 950 - 255 - 200 = 495.
    const int slot = width / cols;
    const int cellWidth = cell_.width() > 0 ? std::min(cell_.width(), slot) : width;
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    // The cells in sight are built at once, the others near it a few a turn.
    const int sightFirst = std::max(0, cellsTop / rowHeight) * cols;
    const int sightEnd = std::max(0, (cellsTop + height) / rowHeight + 1) * cols;
    int budget = kPagedCellsPerTurn;
    bool deferred = false;
    for (int index = first; index < end; ++index) {
        const auto found = cells_.find(index);
        QWidget* widget = found == cells_.end() ? nullptr : found->second;
        if (!widget) {
            const bool inSight = index >= sightFirst && index < sightEnd;
            if (!inSight && budget == 0) {
                deferred = true;
                // Goes on instead of stopping, because cells in sight may still follow those above
                // them.
                continue;
            }
            if (!inSight) --budget;
            // Must return a new widget each time: the view becomes its parent and deletes it
            // later.
            widget = build_(index);
            widget->setParent(viewport());
            widget->show();
            cells_[index] = widget;
        }
        const int x = index % cols * slot + (slot - cellWidth) / 2;
        widget->setGeometry(mirrored ? width - x - cellWidth : x,
                            index / cols * rowHeight - cellsTop, cellWidth, rowHeight);
    }
    // The stand-ins are few: all of them are laid out while the list has no cell.
    for (std::size_t index = 0; index < placeholders_.size(); ++index) {
        QWidget* placeholder = placeholders_[index];
        placeholder->setVisible(count_ == 0);
        if (count_ > 0) continue;
        const int x = int(index) % cols * slot + (slot - cellWidth) / 2;
        placeholder->setGeometry(mirrored ? width - x - cellWidth : x,
                                 int(index) / cols * rowHeight - cellsTop, cellWidth, rowHeight);
    }
    // Busy and error row share one place under the last row, and only one of them shows at a time.
    const QRect footer(0, rowsHeight() - top, width, kPagedFooterHeight);
    busyRow_->setGeometry(footer);
    errorRow_->setGeometry(footer);
    busyRow_->setVisible(loading_);
    errorRow_->setVisible(failed_ && !loading_);
    // placing_ keeps a single timer pending however often the list scrolls meanwhile. Each turn
    // builds up to three more cells until none is left over.
    if (deferred && !placing_) {
        placing_ = true;
        QTimer::singleShot(0, this, [this] {
            placing_ = false;
            placeCells();
        });
    }
}

void PagedListView::askAtEnd(bool scrolled) {
    // After a failure only a scroll asks again; otherwise a mere resize at the end would repeat
    // the request.
    if (!started_ || loading_ || ended_ || (failed_ && !scrolled)) return;
    const QScrollBar* bar = verticalScrollBar();
    if (bar->value() < bar->maximum()) return;
    ask();
}

void PagedListView::ask() {
    failed_ = false;
    // Set before relayout(), whose scrolling may call askAtEnd() and would otherwise ask twice.
    loading_ = true;
    relayout();
    // Comes last, so an owner that answers within the call already finds the page marked as
    // loading.
    request_(page_);
}

} // namespace halvoro
