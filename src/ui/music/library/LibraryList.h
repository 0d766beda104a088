#pragma once

#include "core/services/music/MusicManager.h"
#include "core/support/PaginateModel.h"
#include "ui/toolkit/controls/PagedListView.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

// One paged list of the online library on screen: the records loaded so far (a `PaginateModel`,
// its only owner) and the view that shows them. The view makes a card only for the records in
// sight, so a list of thousands of songs stays light; `fetch` asks the client for the model's
// next page. An empty page ends the list, a refused one too; a failed one says so and is asked
// again on the next scroll to the end or on "Retry", keeping what was shown.
template <typename T> class LibraryList {
public:
    // Records only: the view builds each card from its record when it comes into sight.
    using Model = PaginateModel<T, bool>;
    using Fetch =
        std::function<void(const std::shared_ptr<Model>& pages, MusicManager::Done<T> done)>;
    using CardBuilder = std::function<QWidget*(const T& record, int index)>;

    LibraryList(const AppLocalizations& texts, QSize cell, CardBuilder build, Fetch fetch,
                QWidget* parent = nullptr)
        : pages_(std::make_shared<Model>()), fetch_(std::move(fetch)),
          view_(new PagedListView(
              texts, cell,
              [this, build = std::move(build)](int index) {
                  return build(pages_->models.at(std::size_t(index)), index);
              },
              [this](int page) { askPage(page); }, parent)) {}

    // The builder a fetch hands the client: the cards are the view's.
    static bool recordOnly(const T&) { return true; }

    // Not owned: the view lives in its parent widget.
    PagedListView* view() const { return view_; }
    const std::vector<T>& records() const { return pages_->models; }
    const Model& pages() const { return *pages_; }
    // Empties the list and asks page 1 of what `fetch` asks now: an answer to an earlier request
    // is dropped.
    void reset() {
        pages_ = std::make_shared<Model>();
        view_->reload();
    }
    // The first record of the list with this id.
    const T* find(std::int64_t id) const {
        for (const T& record : pages_->models)
            if (record.id == id) return &record;
        return nullptr;
    }

private:
    void askPage(int page) {
        const std::shared_ptr<Model> asked = pages_;
        QPointer<PagedListView> view = view_;
        fetch_(asked, [this, asked, view, page](const std::vector<T>& records) {
            // A list reset since, or gone with its screen.
            if (!view || asked != pages_) return;
            if (!records.empty())
                view->pageArrived(page, int(records.size()));
            else if (asked->noMore)
                view->pageArrived(page, 0);
            else
                view->pageFailed(page);
        });
    }

    std::shared_ptr<Model> pages_;
    Fetch fetch_;
    PagedListView* view_;
};

} // namespace halvoro
