#pragma once

#include "core/model/item/LogTag.h"
#include "core/support/Json.h"
#include "core/support/l10n/Language.h"
#include "ui/maintenance/LogChart.h"
#include "ui/maintenance/LogList.h"
#include "ui/maintenance/LogWindow.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>
#include <vector>

class QPushButton;
class QToolButton;

namespace halvoro {

class Item;

// One item's log over a span of days: the entries of one logged quantity as a list, newest
// first, or as a chart. It asks the item's main board for the log on opening and redraws from
// the entries the item holds whenever the item changes, first taking up the item of the same id
// the building holds then (a reloaded building brings new items; none found keeps the old one).
class LogDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    LogDialog(const std::shared_ptr<Item>& item, const ThemeColors& theme,
              const Language& language);

    const std::shared_ptr<Item>& item() const { return item_; }
    // None while the chart or an empty notice shows.
    LogListView* list() const { return list_; }
    // None while the list or an empty notice shows: the list shows while asked for, else the
    // chart while it has a point, whether or not the tag offers the toggle.
    LogChartView* chart() const { return chart_; }
    // Shown for a tag that has a chart: it switches between the chart and the list.
    QToolButton* viewToggle() const { return toggle_; }
    // The selected tag's title, opening the picker of the item's tags; none with fewer than two.
    // A picked tag keeps the list or the chart showing.
    QPushButton* tagButton() const { return tags_; }
    const LogWindow& window() const { return window_; }
    void setWindow(const LogWindow& window);
    // The time card's buttons: "از <day> <month>" opens the Persian date picker on the first day
    // (from 1400/01/01 up to the last day), "تا <day> <month>" on the last (from the first day up
    // to today). A picked day redraws from the entries the item holds; nothing is asked again.
    QPushButton* fromButton() const { return from_; }
    QPushButton* toButton() const { return to_; }
    // "از 03 آذر": `prefix`, the Jalali day in two digits and the Persian name of its month.
    static QString dayButtonText(const char* prefix, QDate day);
    // How wide the chart can draw: a year of points is thinned to what it can show.
    static constexpr int kChartColumns = 1200;

private:
    void follow(const std::shared_ptr<Item>& item);
    void refresh();
    void redraw();
    const LogTag* selectedTag() const;
    QWidget* tagCard();
    void pickTag();
    QWidget* timeCard();
    void pickDay(bool first);

    std::shared_ptr<Item> item_;
    // The item's tags as of the last redraw: the kind hands out copies.
    std::vector<LogTag> logTags_;
    ThemeColors theme_;
    Language language_;
    int tagIndex_ = -1;
    bool showList_ = false;
    LogWindow window_;
    QToolButton* toggle_;
    LogListView* list_ = nullptr;
    LogChartView* chart_ = nullptr;
    QPushButton* tags_ = nullptr;
    QPushButton* from_ = nullptr;
    QPushButton* to_ = nullptr;
};

} // namespace halvoro
