#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace halvoro {

// The paging state of one server list: what came so far, the views built for it, and the next
// page to ask for (sent as the query value kPageQuery).
template <typename T, typename View> class PaginateModel {
public:
    static constexpr std::string_view kPageQuery = "page";

    std::vector<T> models;
    std::vector<View> views;
    int page = 1;
    // The server has no more pages.
    bool noMore = false;

    // An empty page marks the end and changes nothing else; otherwise the models are appended,
    // `page` moves on and `build` makes a view of each new model, in order.
    void addMoreModels(const std::vector<T>& list, const std::function<View(const T&)>& build) {
        if (list.empty()) {
            noMore = true;
            return;
        }
        models.insert(models.end(), list.begin(), list.end());
        ++page;
        for (const T& model : list)
            views.push_back(build(model));
    }

    void reset() {
        models.clear();
        views.clear();
        page = 1;
        noMore = false;
    }
};

} // namespace halvoro
